/*
 * Checks how the default save folder is chosen from the environment: WORKSITE_SAVE_DIR as it
 * stands, then XDG_DATA_HOME with "worksite" added, then a folder under HOME. An empty override
 * and a relative data home are both passed over.
 */
#include "engine/prefs/save_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace ws {
namespace {

struct SaveDirCase {
  const char* name;
  const char* saveDir;  // null: unset
  const char* dataHome;
  const char* expected;
};

class SaveDir : public ::testing::TestWithParam<SaveDirCase> {};

// Null removes the variable while "" sets it to an empty value, so the cases can tell the two
// apart.
void setOrUnset(const char* variable, const char* value) {
  if (value)
    setenv(variable, value, 1);
  else
    unsetenv(variable);
}

TEST_P(SaveDir, FollowsTheVariablesInOrder) {
  const auto& c = GetParam();
  setenv("HOME", "/home/player", 1);
  setOrUnset("WORKSITE_SAVE_DIR", c.saveDir);
  setOrUnset("XDG_DATA_HOME", c.dataHome);
  EXPECT_EQ(defaultSaveDir(), c.expected);
  // Cleared so that the override does not leak into later tests of the same process.
  unsetenv("WORKSITE_SAVE_DIR");
}

INSTANTIATE_TEST_SUITE_P(
    Variables, SaveDir,
    ::testing::Values(SaveDirCase{"Override", "/srv/save", "/data", "/srv/save"},
                      SaveDirCase{"DataHome", nullptr, "/data", "/data/worksite"},
                      SaveDirCase{"EmptyOverride", "", "/data", "/data/worksite"},
                      SaveDirCase{"Home", nullptr, nullptr, "/home/player/.local/share/worksite"},
                      SaveDirCase{"RelativeDataHome", nullptr, "data",
                                  "/home/player/.local/share/worksite"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws
