// A nearly full disk keeps saving as long as the store itself fits: the journal is folded
// back into the file before it takes the room, and a disk that is full is called full.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/journal_policy.h"
#include "engine/prefs/prefs.h"
#include "temp_dir.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

template <class Body>
int inChild(Body body) {
  const pid_t pid = fork();
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::size_t errors(const Log& log) {
  std::size_t n = 0;
  for (const auto& line : log.lines()) n += line.level == Log::Level::Error;
  return n;
}

// What a player's run writes when a level is done, again and again.
void completeLevels(Prefs& prefs, int levels, int first = 0) {
  for (int i = first; i < first + levels; ++i) {
    prefs.setInt("TruckLevelNum", i % 40);
    prefs.setFloat("TruckSeconds" + std::to_string(i % 40), 30.0f + float(i));
    prefs.setInt("Coins", i * 10);
  }
}

int64_t sizeOf(const std::string& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  return ec ? 0 : int64_t(size);
}

TEST(PrefsFullDisk, TheJournalIsFoldedBackPastASmallMultipleOfTheStore) {
  EXPECT_FALSE(JournalPolicy::due(JournalPolicy::kFloorBytes, 1024));
  EXPECT_TRUE(JournalPolicy::due(JournalPolicy::kFloorBytes + 1, 1024));
  EXPECT_FALSE(JournalPolicy::due(400 << 10, 100 << 10));
  EXPECT_TRUE(JournalPolicy::due((400 << 10) + 1, 100 << 10));
  EXPECT_EQ(JournalPolicy::walBytes(0, 4096), 0);
  EXPECT_EQ(JournalPolicy::walBytes(2, 4096), 32 + 2 * 4120);
}

// Each file may grow to 48 KB and no further, as on a disk with that much room: two
// hundred level completions save without a failure, the journal never past its allowance.
TEST(PrefsFullDisk, AStoreThatRefusesToGrowKeepsSavingWhileTheStoreFits) {
  test::TempDir dir;
  const std::string path = dir.file(Prefs::kFileName);
  const int status = inChild([&] {
    Engine engine;
    engine.log().setEcho(false);
    Prefs& prefs = Prefs::open(engine, dir.path());
    completeLevels(prefs, 40);
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{48 * 1024, 48 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 77;
    int64_t largest = 0;
    for (int round = 0; round < 20; ++round) {
      completeLevels(prefs, 10, round * 10);
      largest = std::max(largest, sizeOf(path + "-wal"));
    }
    if (errors(engine.log()) != 0) return 1;
    if (largest > JournalPolicy::allowance(sizeOf(path)) + 2 * 4120) return 2;
    return prefs.getInt("Coins") == 1990 ? 0 : 3;
  });
  if (status == 77) GTEST_SKIP() << "cannot limit file sizes here";
  EXPECT_EQ(status, 0);
  Engine engine;
  EXPECT_EQ(Prefs::open(engine, dir.path()).getInt("Coins"), 1990);
  EXPECT_EQ(engine.log().count(), 0u);
}

// A real small disk (a 256 KB memory file system in a mount namespace of the child's own),
// filled until 64 KB are left: saving goes on; filled to the brim, the store says so.
TEST(PrefsFullDisk, ANearlyFullDiskKeepsSavingAndAFullOneIsNamedFull) {
  test::TempDir dir;
  const std::string disk = dir.file("disk");
  fs::create_directory(disk);
  const int status = inChild([&] {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) ||
        mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0)
      return 77;
    std::string filler(4096, 'x');
    {
      Engine engine;
      engine.log().setEcho(false);
      Prefs& prefs = Prefs::open(engine, disk);
      completeLevels(prefs, 40);
      struct statvfs room {};
      statvfs(disk.c_str(), &room);
      std::ofstream fill(disk + "/filler", std::ios::binary);
      for (auto left = int64_t(room.f_bavail) * room.f_frsize; left > (64 << 10); left -= 4096)
        fill.write(filler.data(), 4096);
      fill.close();
      completeLevels(prefs, 500);
      if (errors(engine.log()) != 0) return 1;
    }
    std::ofstream brim(disk + "/brim", std::ios::binary);
    while (brim.write(filler.data(), 4096) && brim.flush()) {
    }
    Engine engine;
    engine.log().setEcho(false);
    Prefs& prefs = Prefs::open(engine, disk);
    if (prefs.getInt("Coins") != 4990) return 2;
    if (engine.log().count() != 1) return 3;
    const std::string said = engine.log().lines()[0].text;
    std::fprintf(stderr, "%s\n", said.c_str());
    return said.find("the disk is full") != std::string::npos ? 0 : 4;
  });
  if (status == 77) GTEST_SKIP() << "cannot mount a small file system here";
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace ws
