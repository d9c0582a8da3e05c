/*
 * Makes a uniquely named folder on construction and deletes it on destruction.
 */
#include "app/temporary_dir.h"

#include <stdlib.h>

#include <filesystem>

namespace ws {

namespace fs = std::filesystem;

TemporaryDir::TemporaryDir(const std::string& prefix) {
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the six X's in place, so pattern then holds the real name.
  if (mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryDir::~TemporaryDir() {
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}

}  // namespace ws
