#include "engine/prefs/save_dir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace ws {
namespace {

// Empty counts as unset, as the XDG rules ask.
std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

std::string homeDir() {
  std::string home = variable("HOME");
  if (!home.empty()) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  return ".";
}

}  // namespace

std::string defaultSaveDir() {
  if (std::string dir = variable("WORKSITE_SAVE_DIR"); !dir.empty()) return dir;
  // A relative XDG_DATA_HOME is invalid by its own rules and is ignored.
  if (std::string data = variable("XDG_DATA_HOME"); !data.empty() && data.front() == '/')
    return data + "/worksite";
  return homeDir() + "/.local/share/worksite";
}

}  // namespace ws
