/*
 * Checks that preferences written by one process are there for the next, after a clean exit and
 * after SIGKILL. A forked child opens the store in a temporary folder and writes; the parent waits
 * for its end, then opens the same folder with an engine of its own. In the kill test the child
 * reports each finished round through a pipe, and the parent holds the store to exactly those
 * reports.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "temp_dir.h"

namespace ws {
namespace {

// Runs `body` in a child process and returns its pid; the child never returns into gtest.
template <class Body>
pid_t spawn(Body body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    _exit(0);
  }
  return pid;
}

// Gives -1 when a signal ended the child, which no exit code can equal.
int waitExitCode(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::size_t corruptCopies(const std::string& dir) {
  std::size_t n = 0;
  for (const auto& f : std::filesystem::directory_iterator(dir))
    if (f.path().filename().string().find(".corrupt-") != std::string::npos) ++n;
  return n;
}

TEST(PrefsDurability, ValuesWrittenByOneProcessAreReadByTheNext) {
  test::TempDir dir;
  const pid_t child = spawn([&] {
    Engine engine;
    Prefs& prefs = Prefs::open(engine, dir.path());
    prefs.setInt("TruckLevelNum", 7);
    prefs.setFloat("TruckSeconds4", 35.2f);
    prefs.save();
    // The child answers by exit code, since a failed expectation in it would not reach the
    // parent's gtest.
    if (!prefs.persistent() || engine.log().count() != 0) _exit(1);
  });
  ASSERT_EQ(waitExitCode(child), 0);

  Engine engine;
  Prefs& prefs = Prefs::open(engine, dir.path());
  EXPECT_EQ(prefs.getInt("TruckLevelNum"), 7);
  EXPECT_EQ(prefs.getFloat("TruckSeconds4"), 35.2f);
}

TEST(PrefsDurability, KillDuringABurstOfWritesLosesNoReportedWrite) {
  test::TempDir dir;
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = spawn([&] {
    close(pipeFds[0]);
    Engine engine;
    engine.log().setEcho(false);
    Prefs& prefs = Prefs::open(engine, dir.path());
    // Never saved nor closed: only the commit of each write stands between it and the kill.
    for (int i = 0; i < 1000000; ++i) {
      prefs.setInt("k" + std::to_string(i), i);
      prefs.setFloat("f" + std::to_string(i % 50), static_cast<float>(i));
      if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
    }
    _exit(2);
  });
  // With the parent's copy of the write end closed, reading ends once the child is dead and the
  // pipe is drained.
  close(pipeFds[1]);

  int last = -1;
  int reported = 0;
  while (last < 400 && read(pipeFds[0], &reported, sizeof reported) == sizeof reported)
    last = reported;
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  while (read(pipeFds[0], &reported, sizeof reported) == sizeof reported) last = reported;
  close(pipeFds[0]);
  ASSERT_GE(last, 400);

  Engine engine;
  Prefs& prefs = Prefs::open(engine, dir.path());
  EXPECT_EQ(engine.log().count(), 0u) << "the file opens clean";
  EXPECT_EQ(corruptCopies(dir.path()), 0u);
  for (int i = 0; i <= last; ++i) ASSERT_EQ(prefs.getInt("k" + std::to_string(i)), i) << i;
  // Keys repeat every 50 rounds, so with last = 412 the key f12 must hold 412. A round cut off
  // before its report would have touched f13 instead.
  EXPECT_EQ(prefs.getFloat("f" + std::to_string(last % 50)), static_cast<float>(last));
}

}  // namespace
}  // namespace ws
