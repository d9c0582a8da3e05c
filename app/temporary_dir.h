#pragma once
#include <string>

namespace ws {

// A fresh folder under the system's temporary folder, removed with everything in it when
// this goes. Empty path() when none could be made.
class TemporaryDir {
 public:
  explicit TemporaryDir(const std::string& prefix);
  ~TemporaryDir();
  TemporaryDir(const TemporaryDir&) = delete;
  TemporaryDir& operator=(const TemporaryDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace ws
