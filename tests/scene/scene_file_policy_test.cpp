/*
 * Checks which file names a scene may use, and which folder they resolve to. The fixture builds a
 * small tree with plain files, links, a device link and a pipe, and the tests ask
 * resolveSceneFile() for names in it. An accepted name gives a path; a refused one gives no value
 * and a reason.
 */
#include "engine/scene/scene_file_policy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace ws {
namespace {

namespace fs = std::filesystem;

// A scene folder and an assets folder side by side, with a file outside both.
class SceneFilePolicy : public testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("ws_file_policy_" + std::to_string(::getpid()));
    // A folder left behind by an earlier process with the same id would make the links and the
    // pipe below fail, as their names would be taken.
    fs::remove_all(root_);
    fs::create_directories(root_ / "scene");
    fs::create_directories(root_ / "assets" / "models");
    write(root_ / "outside.json");
    write(root_ / "scene" / "crate.json");
    write(root_ / "assets" / "models" / "kepçe büyük.glb");
    fs::create_symlink(root_ / "outside.json", root_ / "scene" / "link_out.json");
    // A relative link target is read from the link's own folder, so this one stays inside scene.
    fs::create_symlink("crate.json", root_ / "scene" / "link_in.json");
    fs::create_symlink("/dev/null", root_ / "scene" / "device");
    ASSERT_EQ(::mkfifo((root_ / "scene" / "pipe").c_str(), 0600), 0);
  }
  void TearDown() override { fs::remove_all(root_); }

  static void write(const fs::path& p) { std::ofstream(p) << "{}"; }

  std::string folder() const { return (root_ / "scene").string(); }
  std::string assets() const { return (root_ / "assets").string(); }

  fs::path root_;
};

// A row sets either found or reason and leaves the other null, and the loop picks its checks by
// found.
struct Case {
  const char* name;
  const char* asked;
  const char* found;   // below the test root; null: refused
  const char* reason;  // a part of the refusal
};

TEST_F(SceneFilePolicy, TakesOnlyRegularFilesInsideTheSceneFolderOrAssets) {
  const Case cases[] = {
      {"scene file", "crate.json", "scene/crate.json", nullptr},
      {"asset with spaces and non-ASCII letters", "models/kepçe büyük.glb",
       "assets/models/kepçe büyük.glb", nullptr},
      {"link that stays inside", "link_in.json", "scene/link_in.json", nullptr},
      {"absolute", "/etc/passwd", nullptr, "is an absolute path"},
      {"climb out", "../outside.json", nullptr, "climbs out with '..'"},
      {"climb out midway", "models/../../outside.json", nullptr, "climbs out with '..'"},
      {"link out", "link_out.json", nullptr, "leads out of"},
      {"device", "device", nullptr, "is not a regular file"},
      {"pipe", "pipe", nullptr, "is not a regular file"},
      {"missing", "nothing.json", nullptr, "is in neither"},
      {"empty", "", nullptr, "a file name is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string reason;
    const auto found = resolveSceneFile(c.asked, folder(), assets(), reason);
    if (c.found) {
      ASSERT_TRUE(found.has_value()) << reason;
      // Paths are compared as text, not by the file they reach, so the accepted link must come
      // back under its own name and not as crate.json.
      EXPECT_EQ(fs::path(*found), root_ / c.found);
    } else {
      EXPECT_FALSE(found.has_value()) << *found;
      EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;
    }
  }
}

TEST_F(SceneFilePolicy, TheSceneFolderComesBeforeAssetsAndMayBeUnset) {
  // Now both folders hold a crate.json, so the result shows which one is searched first.
  write(root_ / "assets" / "crate.json");
  std::string reason;
  EXPECT_EQ(fs::path(*resolveSceneFile("crate.json", folder(), assets(), reason)),
            root_ / "scene" / "crate.json");
  // An empty scene folder is skipped, and the same name is found in assets.
  EXPECT_EQ(fs::path(*resolveSceneFile("crate.json", "", assets(), reason)),
            root_ / "assets" / "crate.json");
}

}  // namespace
}  // namespace ws
