#include "engine/core/web.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <thread>

extern char** environ;

namespace ws {

bool isWebAddress(const std::string& url) {
  std::string lower;
  for (char c : url.substr(0, 8))
    lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool http = lower.rfind("http://", 0) == 0;
  const bool https = lower.rfind("https://", 0) == 0;
  if (!http && !https) return false;
  const std::size_t hostStart = http ? 7 : 8;
  if (url.size() <= hostStart) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

bool openInBrowser(const std::string& url, std::string& error) {
  const char* argv[] = {"xdg-open", url.c_str(), nullptr};
  pid_t pid = 0;
  const int rc =
      posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char**>(argv), environ);
  if (rc != 0) {
    error = "xdg-open could not be started";
    return false;
  }
  // The opener may wait on the browser for a while; it is reaped beside the frame, so no
  // finished opener lingers as a zombie and the frame never waits.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace ws
