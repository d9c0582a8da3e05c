// The store keeps every good value through each fault a player's machine can throw at it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <random>
#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "temp_dir.h"

namespace ws {
namespace {

namespace fs = std::filesystem;

constexpr int kNobody = 65534;

std::size_t countLevel(const Log& log, Log::Level level) {
  std::size_t n = 0;
  for (const auto& line : log.lines()) n += line.level == level;
  return n;
}

// Runs `body` in a child process and returns its exit status (-1 for a signal). With
// `unprivileged`, a root child first becomes nobody, so folder permissions hold for it.
template <class Body>
int inChild(Body body, bool unprivileged = false) {
  const pid_t pid = fork();
  if (pid == 0) {
    // The group goes first, because after setuid the process may no longer change it. Exit code 77
    // tells the caller to skip the test.
    if (unprivileged && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(77);
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Edits the file through SQLite directly, past Prefs, to plant rows that its setters would not
// write.
void sql(const std::string& path, const std::string& statement) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The first engine's scope ends before the folder is locked, so the store is closed by then. The
// read-only part runs in a child because permissions do not bind root, and the parent must keep
// its own rights to undo them.
TEST(PrefsFaults, AReadOnlyFolderAfterACleanExitOpensReadOnlyWithEveryValue) {
  test::TempDir dir;
  {
    Engine engine;
    Prefs& prefs = Prefs::open(engine, dir.path());
    prefs.setInt("TruckLevelNum", 5);
    prefs.setFloat("TruckSeconds1", 12.5f);
  }
  ASSERT_FALSE(fs::exists(dir.file(Prefs::kFileName) + "-wal")) << "a clean exit";
  // The child may run as another user, so the file must be readable and the folder open to all,
  // yet writable to none but root.
  chmod(dir.file(Prefs::kFileName).c_str(), 0644);
  chmod(dir.path().c_str(), 0555);
  const int status = inChild(
      [&] {
        Engine engine;
        engine.log().setEcho(false);
        Prefs& prefs = Prefs::open(engine, dir.path());
        const bool loaded = prefs.getInt("TruckLevelNum") == 5 &&
                            prefs.getFloat("TruckSeconds1") == 12.5f && !prefs.persistent();
        const bool said = engine.log().count() == 1 &&
                          engine.log().lines()[0].text.find("read-only") != std::string::npos;
        prefs.setInt("TruckLevelNum", 6);  // kept for this run
        // The new value 6 lives in the child's memory; the parent later finds 5 in the file.
        return loaded && said && prefs.getInt("TruckLevelNum") == 6 ? 0 : 1;
      },
      true);
  // Made writable again before the skip and the checks, so it happens on each way out.
  chmod(dir.path().c_str(), 0700);
  if (status == 77) GTEST_SKIP() << "cannot drop privileges here";
  EXPECT_EQ(status, 0);
  Engine engine;
  EXPECT_EQ(Prefs::open(engine, dir.path()).getInt("TruckLevelNum"), 5) << "the file unchanged";
}

TEST(PrefsFaults, ABadRowIsSkippedWithOneWarningNamingItsKeyAndTheOthersLoad) {
  test::TempDir dir;
  const std::string path = dir.file(Prefs::kFileName);
  {
    Engine engine;
    Prefs& prefs = Prefs::open(engine, dir.path());
    prefs.setInt("Coins", 40);
    prefs.setInt("Talvoren", 3);
    prefs.setFloat("TruckSeconds2", 7.5f);
  }
  // 1099511627776 is 2^40, far past a 32-bit int, so that row cannot be loaded as the int it was.
  // The added 'Odd' row is the second one the load must refuse.
  sql(path,
      "UPDATE prefs SET value = 1099511627776 WHERE key = 'Talvoren';"
      "INSERT INTO prefs VALUES ('Odd', 9, 1)");
  {
    Engine engine;
    Prefs& prefs = Prefs::open(engine, dir.path());
    EXPECT_TRUE(prefs.persistent());
    EXPECT_EQ(prefs.getInt("Coins"), 40);
    EXPECT_EQ(prefs.getFloat("TruckSeconds2"), 7.5f);
    EXPECT_FALSE(prefs.hasKey("Talvoren"));
    ASSERT_EQ(countLevel(engine.log(), Log::Level::Warning), 2u);
    EXPECT_EQ(engine.log().count(), 2u);
    // 'Odd' is named first although it was added last: the warnings come in key order.
    EXPECT_NE(engine.log().lines()[0].text.find("'Odd'"), std::string::npos);
    EXPECT_NE(engine.log().lines()[1].text.find("'Talvoren'"), std::string::npos);
    // Writing the key again replaces its bad row, which is why the next opening warns once instead
    // of twice.
    prefs.setInt("Talvoren", 4);
  }
  for (const auto& f : fs::directory_iterator(dir.path()))
    EXPECT_EQ(f.path().string().find(".corrupt-"), std::string::npos) << "nothing moved aside";
  Engine engine;
  Prefs& prefs = Prefs::open(engine, dir.path());
  EXPECT_EQ(prefs.getInt("Talvoren"), 4);
  EXPECT_EQ(engine.log().count(), 1u) << "only the odd row is left to warn of";
}

TEST(PrefsFaults, NonFiniteFloatsAreRefusedKeepingTheLastGoodValueInMemoryAndOnDisk) {
  test::TempDir dir;
  {
    Engine engine;
    Prefs& prefs = Prefs::open(engine, dir.path());
    prefs.setFloat("TruckMinutes2", 1.5f);
    prefs.setFloat("TruckMinutes2", std::numeric_limits<float>::quiet_NaN());
    prefs.setFloat("TruckMinutes2", std::numeric_limits<float>::infinity());
    // A refused value for a key that was never set must not create the key.
    prefs.setFloat("Fresh", -std::numeric_limits<float>::infinity());
    EXPECT_EQ(prefs.getFloat("TruckMinutes2"), 1.5f);
    EXPECT_FALSE(prefs.hasKey("Fresh"));
    // Three values are refused but only two warnings come; the third refusal, for 'Fresh', is
    // silent.
    ASSERT_EQ(countLevel(engine.log(), Log::Level::Warning), 2u) << "the 1st and 2nd said";
    EXPECT_NE(engine.log().lines()[0].text.find("NaN in 'TruckMinutes2'"), std::string::npos);
    EXPECT_EQ(countLevel(engine.log(), Log::Level::Error), 0u) << "no write failed";
  }
  Engine engine;
  EXPECT_EQ(Prefs::open(engine, dir.path()).getFloat("TruckMinutes2"), 1.5f);
}

TEST(PrefsFaults, EveryFailedWriteIsCountedAndReportedAtAFallingRate) {
  test::TempDir dir;
  // The size limit holds for a whole process and cannot be raised again without privileges, so it
  // is set in a child.
  const int status = inChild([&] {
    Engine engine;
    engine.log().setEcho(false);
    Prefs& prefs = Prefs::open(engine, dir.path());
    prefs.setInt("Before", 1);
    // A full disk: the file may not grow past what it holds now.
    signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past 64 KB fails with an error; by default the signal would
    // kill the child. 'Before' is written ahead of the limit, so it must survive.
    const rlimit limit{64 * 1024, 64 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 77;
    // Each key is over 200 characters long, so 2000 of them need more than 400,000 bytes, well
    // past the 65,536 allowed.
    for (int i = 0; i < 2000; ++i)
      prefs.setInt("key" + std::string(200, 'x') + std::to_string(i), i);
    const std::size_t errors = countLevel(engine.log(), Log::Level::Error);
    if (errors < 2) return 1;   // never only once
    // If a line is logged at failures 1, 2, 4 and so on up to 1024, then 2000 failures give 11
    // lines.
    if (errors > 11) return 2;  // at most log2(2000) + 1 lines
    const std::string last = engine.log().lines().back().text;
    return last.find("failed so far") != std::string::npos ? 0 : 3;
  });
  if (status == 77) GTEST_SKIP() << "cannot limit file sizes here";
  EXPECT_EQ(status, 0);
  Engine engine;
  EXPECT_EQ(Prefs::open(engine, dir.path()).getInt("Before"), 1);
}

// Killed at random moments over many runs: each reopen finds every write the child saw
// committed, in an intact file, beside everything the runs before it wrote.
TEST(PrefsFaults, KilledAtRandomMomentsEveryCommittedWriteSurvives) {
  test::TempDir dir;
  // The fixed seed repeats the same kill points and pauses on each run; the scheduling of the
  // processes still varies.
  std::mt19937 random(20261224);
  constexpr int kCycles = 24;
  // -1 stands for a cycle with no reported write; the checking loop then has nothing to look for
  // in it.
  std::vector<int> committed(kCycles, -1);
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(pipeFds[0]);
      Engine engine;
      engine.log().setEcho(false);
      Prefs& prefs = Prefs::open(engine, dir.path());
      // The loop has no end, so the child leaves by the kill or by _exit and cannot run on into
      // the parent's code.
      for (int i = 0;; ++i) {
        prefs.setInt("c" + std::to_string(cycle) + "_" + std::to_string(i), i);
        // The cycle number leads the value, so it grows from cycle to cycle: cycle 3, write 120
        // gives 300120. Such numbers stay below 2^24, where a float still holds whole numbers
        // exactly.
        prefs.setFloat("last", static_cast<float>(cycle * 100000 + i));
        if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
      }
    }
    // Without this the parent would hold a write end itself, and the draining read after the kill
    // would wait forever.
    close(pipeFds[1]);
    const int killAfter = std::uniform_int_distribution<int>(0, 300)(random);
    int reported = -1, last = -1;
    while (last < killAfter && read(pipeFds[0], &reported, sizeof reported) == sizeof reported)
      last = reported;
    // Up to 2 ms more lets the kill land anywhere within a write, not just after a report.
    usleep(std::uniform_int_distribution<int>(0, 2000)(random));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    while (read(pipeFds[0], &reported, sizeof reported) == sizeof reported) last = reported;
    close(pipeFds[0]);
    // Taken after the pipe is drained, so it counts reports sent between the last read and the
    // kill.
    committed[cycle] = last;

    Engine engine;
    Prefs& prefs = Prefs::open(engine, dir.path());
    ASSERT_EQ(engine.log().count(), 0u) << "cycle " << cycle << ": the file opens clean";
    // Goes through the earlier cycles too, since a later kill must not damage what was already
    // committed.
    for (int c = 0; c <= cycle; ++c)
      for (int i = 0; i <= committed[c]; ++i)
        ASSERT_EQ(prefs.getInt("c" + std::to_string(c) + "_" + std::to_string(i)), i)
            << "cycle " << c << ", write " << i;
    // At least, not equal: the child may have committed the next value and died before reporting
    // it. With cycle 3 and last = 120, both 300120 and 300121 are right.
    EXPECT_GE(prefs.getFloat("last"), static_cast<float>(cycle * 100000 + last));
  }
  for (const auto& f : fs::directory_iterator(dir.path()))
    EXPECT_EQ(f.path().string().find(".corrupt-"), std::string::npos);
}

}  // namespace
}  // namespace ws
