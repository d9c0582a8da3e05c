#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace ws {

// The debug log. It stays bounded however long the game runs: the first lines and the latest
// ones are kept, with a count of those left out between them, and a line written again right
// after itself (a message every frame) is one line with a count. Warnings and errors are
// echoed to stderr once per run of repeats; the game's own diagnostic lines (info) only when
// verbose.
class Log {
 public:
  enum class Level { Info, Warning, Error };
  struct Line {
    Level level;
    std::string text;
    uint64_t seq = 0;         // the number of writes before this line's first
    std::size_t repeats = 1;  // how many writes in a row it stands for
  };

  static constexpr std::size_t kFirstLines = 1000;
  static constexpr std::size_t kLatestLines = 4000;

  void info(std::string_view text) { write(Level::Info, text); }
  void warning(std::string_view text) { write(Level::Warning, text); }
  void error(std::string_view text) { write(Level::Error, text); }
  void write(Level level, std::string_view text);

  // Logs `text` only the first time `key` is seen, for set-up faults met every frame.
  void once(std::string_view key, std::string_view text);

  // The kept lines in order: the first ones, then (after dropped() left out) the latest.
  std::vector<Line> lines() const;
  // Where in lines() the left-out lines were; lines().size() when none were.
  std::size_t gapAt() const { return dropped_ ? first_.size() : first_.size() + latest_.size(); }
  std::size_t dropped() const { return dropped_; }
  // Lines written, a run of repeats counting once, the left-out ones included.
  std::size_t count() const { return first_.size() + dropped_ + latest_.size(); }
  // Every write, repeats included: a mark for "written since".
  uint64_t written() const { return written_; }

  void setEcho(bool echo) { echo_ = echo; }
  void setVerbose(bool verbose) { verbose_ = verbose; }
  // How many first and latest lines are kept (both at least 1).
  void setLimits(std::size_t first, std::size_t latest);

 private:
  Line* last();

  std::vector<Line> first_;
  std::deque<Line> latest_;
  std::size_t dropped_ = 0;
  uint64_t written_ = 0;
  std::size_t firstLimit_ = kFirstLines, latestLimit_ = kLatestLines;
  std::unordered_set<std::string> onceKeys_;  // asked every frame by set-up faults
  bool echo_ = true;
  bool verbose_ = false;
};

}  // namespace ws
