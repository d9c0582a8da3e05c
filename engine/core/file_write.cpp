/*
 * Replaces a file's contents in one call, creating missing parent folders on the way. Failure
 * comes back as false with a reason in the error string, which stays untouched on success.
 */
#include "engine/core/file_write.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace ws {

bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& error) {
  namespace fs = std::filesystem;
  const fs::path file(path);
  std::error_code ec;
  if (file.has_parent_path() && !fs::is_directory(file.parent_path(), ec)) {
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
      error = "cannot make the folder " + file.parent_path().string() + ": " + ec.message();
      return false;
    }
  }
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) {
    error = std::strerror(errno);
    return false;
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // Kept before fclose, which may change errno; a short write then reports its own reason.
  const int writeErrno = errno;
  if (std::fclose(out) != 0 || !written) {
    error = std::strerror(written ? errno : writeErrno);
    return false;
  }
  return true;
}

}  // namespace ws
