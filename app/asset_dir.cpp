/*
 * Looks for the assets folder in a fixed order and returns the first candidate that fits, as a
 * string.
 */
#include "app/asset_dir.h"

#include <cstdlib>
#include <filesystem>

namespace ws {

namespace fs = std::filesystem;

std::string findAssetsDir(const char* argv0) {
  std::error_code ec;
  if (const char* env = std::getenv("WORKSITE_ASSETS"); env && *env) return env;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec && argv0) exe = fs::absolute(argv0, ec);
  if (!exe.empty()) {
    // /w/build/app/worksite gives /w/assets, which counts only if it holds scenes/.
    const fs::path beside = (exe.parent_path() / ".." / ".." / "assets").lexically_normal();
    if (fs::is_directory(beside / "scenes", ec)) return beside.string();
  }
#ifdef WORKSITE_SOURCE_DIR
  return (fs::path(WORKSITE_SOURCE_DIR) / "assets").string();
#else
  return "assets";
#endif
}

}  // namespace ws
