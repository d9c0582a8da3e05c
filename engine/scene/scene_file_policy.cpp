/*
 * Turns a file name from a scene into a path under one of two base folders, or into a reason for
 * refusing it. Checks on the name alone run before the disk is touched. The bases are then tried
 * in order, and the first that holds something by that name decides the outcome.
 */
#include "engine/scene/scene_file_policy.h"

#include <filesystem>
#include <system_error>

namespace ws {

namespace fs = std::filesystem;

namespace {

// Compares whole path components, so /assets2/a is not within /assets, as a text prefix test would
// claim.
bool isWithin(const fs::path& path, const fs::path& root) {
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p)
    if (p == path.end() || *p != *r) return false;
  return true;
}

}  // namespace

std::optional<std::string> resolveSceneFile(const std::string& relative, const std::string& folder,
                                            const std::string& assetsDir, std::string& reason) {
  const fs::path asked(relative);
  if (relative.empty()) {
    reason = "a file name is empty";
    return std::nullopt;
  }
  if (asked.is_absolute()) {
    reason = "'" + relative + "' is an absolute path; files are named from the scene's folder";
    return std::nullopt;
  }
  for (const auto& part : asked)
    if (part == "..") {
      reason = "'" + relative + "' climbs out with '..'";
      return std::nullopt;
    }
  // Set ahead of the search and left in place on success, so callers must go by the returned
  // value.
  reason =
      "'" + relative + "' is in neither " + (folder.empty() ? "" : folder + " nor ") + assetsDir;
  for (const std::string& base : {folder, assetsDir}) {
    if (base.empty()) continue;
    const fs::path candidate = fs::path(base) / asked;
    std::error_code ec;
    const fs::file_status status = fs::status(candidate, ec);
    if (ec || !fs::exists(status)) continue;
    if (!fs::is_regular_file(status)) {
      reason = "'" + candidate.string() + "' is not a regular file";
      return std::nullopt;
    }
    // The second call resets `ec`, but a failed first call leaves `real` empty, which isWithin()
    // rejects.
    const fs::path real = fs::canonical(candidate, ec);
    const fs::path root = fs::canonical(base, ec);
    if (ec || !isWithin(real, root)) {
      reason = "'" + candidate.string() + "' leads out of " + base;
      return std::nullopt;
    }
    return candidate.string();
  }
  return std::nullopt;
}

}  // namespace ws
