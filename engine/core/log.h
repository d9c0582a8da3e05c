#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ws {

// The debug log: every line kept in order. Warnings and errors are echoed to stderr; the
// game's own diagnostic lines (info) only when verbose.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  struct Line {
    Level level;
    std::string text;
  };

  void info(std::string_view text) { write(Level::Info, text); }
  void warning(std::string_view text) { write(Level::Warning, text); }
  void error(std::string_view text) { write(Level::Error, text); }
  void write(Level level, std::string_view text);

  // Logs `text` only the first time `key` is seen, for set-up faults met every frame.
  void once(std::string_view key, std::string_view text);

  const std::vector<Line>& lines() const { return lines_; }
  std::size_t count() const { return lines_.size(); }
  void setEcho(bool echo) { echo_ = echo; }
  void setVerbose(bool verbose) { verbose_ = verbose; }

 private:
  std::vector<Line> lines_;
  std::unordered_set<std::string> onceKeys_;  // asked every frame by set-up faults
  bool echo_ = true;
  bool verbose_ = false;
};

}  // namespace ws
