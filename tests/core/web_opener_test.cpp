#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/web.h"

namespace fs = std::filesystem;

namespace ws {
namespace {

// Children of this process that have exited but were never waited for.
int zombieChildren() {
  int zombies = 0;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    std::ifstream in(entry.path() / "stat");
    std::string line;
    if (!in || !std::getline(in, line)) continue;
    // "pid (name) state ppid ...": the name may hold spaces, so read after its ')'.
    const auto close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    long parent = 0;
    rest >> state >> parent;
    if (parent == getpid() && state == 'Z') ++zombies;
  }
  return zombies;
}

// A stand-in for the desktop's opener (no browser exists offline): it notes the address it
// was given as one argument and exits at once.
TEST(Web, EveryOpenerIsReapedAndGetsTheAddressAsOneArgument) {
  const fs::path dir = fs::temp_directory_path() / ("ws-opener-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path got = dir / "got";
  {
    std::ofstream script(dir / "xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n' \"$#:$1\" >> '" << got.string() << "'\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

  const std::string url = "https://example.org/a?b=1;c=$(id)&d='e'";
  std::string error;
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(openInBrowser(url, error)) << error;

  // The openers exit at once; give them and their reaper a moment.
  int lines = 0;
  for (int wait = 0; wait < 100; ++wait) {
    std::ifstream in(got);
    std::string line;
    lines = 0;
    while (std::getline(in, line)) {
      EXPECT_EQ(line, "1:" + url);
      ++lines;
    }
    if (lines == 3 && zombieChildren() == 0) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  setenv("PATH", oldPath.c_str(), 1);
  fs::remove_all(dir);
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(zombieChildren(), 0);
}

}  // namespace
}  // namespace ws
