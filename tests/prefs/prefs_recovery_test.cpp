/*
 * Checks what opening the store does when its file is broken or its folder cannot be used. Each
 * broken file is made at the store's own path, and opening must move it aside with one warning,
 * start empty and save again, which a second engine confirms. For a folder that cannot hold the
 * file, opening must log one error and go on in memory. Both groups are parameterized by a
 * function that prepares the damage inside a fresh temporary folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "temp_dir.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

std::size_t countLevel(const Log& log, Log::Level level) {
  std::size_t n = 0;
  for (const auto& line : log.lines()) n += line.level == level;
  return n;
}

// The stream is a temporary, so the file is flushed and closed before the function returns.
void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The bytes follow a formula, so each run gets the same garbage. They begin with 0 and 138, not
// with the text "SQLite format 3" that opens a database. A garbage journal is laid beside the file
// to see that it is moved as well.
void makeGarbage(const std::string& path) {
  std::string bytes;
  for (int i = 0; i < 4096; ++i) bytes += static_cast<char>((i * 7919) % 251);
  writeBytes(path, bytes);
  writeBytes(path + "-wal", bytes.substr(0, 512));
}

// Builds a sound store with Prefs itself; the engine ends with the function, so callers can damage
// the file afterwards.
void makeStore(const std::string& path, int keys) {
  Engine engine;
  Prefs& prefs = Prefs::open(engine, fs::path(path).parent_path().string());
  for (int i = 0; i < keys; ++i) prefs.setInt("level" + std::to_string(i), i);
}

void makeTruncated(const std::string& path) {
  // 2000 keys spread over many pages, so the cut half leaves a valid header that promises more
  // pages than there are.
  makeStore(path, 2000);
  fs::resize_file(path, fs::file_size(path) / 2);
}

// A sound database of some other program: the application id in the header differs.
void makeForeignDatabase(const std::string& path) {
  makeStore(path, 1);
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  file.seekp(68);
  file.write("ABCD", 4);
}

struct BrokenFile {
  const char* name;
  std::function<void(const std::string& path)> make;
};

class PrefsRecovery : public ::testing::TestWithParam<BrokenFile> {};

TEST_P(PrefsRecovery, BrokenFileIsMovedAsideWithOneWarningAndTheStoreStartsEmpty) {
  test::TempDir dir;
  const std::string path = dir.file(Prefs::kFileName);
  GetParam().make(path);
  // Noted before opening, because the opening moves the files away.
  const bool hadWal = fs::exists(path + "-wal");
  {
    Engine engine;
    Prefs& prefs = Prefs::open(engine, dir.path());
    EXPECT_EQ(countLevel(engine.log(), Log::Level::Warning), 1u);
    EXPECT_EQ(countLevel(engine.log(), Log::Level::Error), 0u);
    ASSERT_EQ(engine.log().count(), 1u);
    EXPECT_NE(engine.log().lines()[0].text.find(path), std::string::npos)
        << "the warning names the file";
    EXPECT_TRUE(prefs.persistent());
    EXPECT_TRUE(prefs.all().empty());
    prefs.setInt("fresh", 1);
  }
  EXPECT_TRUE(fs::exists(path + ".corrupt-1"));
  // The journal follows its file under the same new name, and none appears where there was none.
  EXPECT_EQ(fs::exists(path + ".corrupt-1-wal"), hadWal);

  Engine engine;
  Prefs& prefs = Prefs::open(engine, dir.path());
  EXPECT_EQ(engine.log().count(), 0u) << "the new file is sound";
  EXPECT_EQ(prefs.getInt("fresh"), 1);
}

// A file of zero bytes counts as broken too: it is moved aside with a warning, not quietly filled.
INSTANTIATE_TEST_SUITE_P(
    Files, PrefsRecovery,
    ::testing::Values(BrokenFile{"Garbage", makeGarbage}, BrokenFile{"Truncated", makeTruncated},
                      BrokenFile{"ForeignDatabase", makeForeignDatabase},
                      BrokenFile{"Empty", [](const std::string& path) { writeBytes(path, ""); }}),
    [](const auto& info) { return std::string(info.param.name); });

struct UnusableDir {
  const char* name;
  bool needsPermissions;  // root writes into read-only folders anyway
  // Prepares the folder and returns the path to open, which need not be the temporary folder
  // itself.
  std::function<std::string(const test::TempDir& dir)> make;
};

class PrefsUnusableDir : public ::testing::TestWithParam<UnusableDir> {};

TEST_P(PrefsUnusableDir, LogsAClearErrorAndKeepsWorkingInMemory) {
  if (GetParam().needsPermissions && geteuid() == 0) GTEST_SKIP() << "running as root";
  test::TempDir dir;
  const std::string saveDir = GetParam().make(dir);
  Engine engine;
  Prefs& prefs = Prefs::open(engine, saveDir);
  EXPECT_FALSE(prefs.persistent());
  ASSERT_EQ(countLevel(engine.log(), Log::Level::Error), 1u);
  EXPECT_NE(engine.log().lines()[0].text.find(saveDir), std::string::npos);
  prefs.setInt("Coins", 40);
  prefs.save();
  EXPECT_EQ(prefs.getInt("Coins"), 40);
  // Still the one error from opening: neither the write nor the save adds a second.
  EXPECT_EQ(engine.log().count(), 1u);
  // The read-only case leaves the folder at 0500, so its owner's rights are given back at the end.
  fs::permissions(dir.path(), fs::perms::owner_all);
}

INSTANTIATE_TEST_SUITE_P(Dirs, PrefsUnusableDir,
                         ::testing::Values(UnusableDir{"UnderAFile", false,
                                                       [](const test::TempDir& dir) {
                                                         // A plain file stands where a parent folder is
                                                         // needed, so "file/save" cannot be created, not even
                                                         // by root.
                                                         writeBytes(dir.file("file"), "x");
                                                         return dir.file("file/save");
                                                       }},
                                           UnusableDir{"ReadOnly", true,
                                                       [](const test::TempDir& dir) {
                                                         chmod(dir.path().c_str(), 0500);
                                                         return dir.path();
                                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ws
