#pragma once
#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace ws {

// The errors of one scene build, each naming its file and JSON pointer. Each distinct error
// is kept once (a prefab used a thousand times has one fault, not a thousand), and past a
// hundred only counted, so a hostile file cannot flood the report.
class SceneErrors {
 public:
  void fail(const std::string& file, const std::string& pointer, const std::string& reason);
  bool empty() const { return errors_.empty(); }
  // All of them, one a line; true when there were none.
  bool report(std::string& error) const;

 private:
  std::vector<std::string> errors_;
  std::set<std::string> seen_;
  std::size_t more_ = 0;
};

}  // namespace ws
