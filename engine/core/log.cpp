/*
 * Stores log lines in two parts: a head that fills once and a tail that drops its oldest line when
 * full. Each write first tries to merge with the newest line, so a repeat takes no space and is
 * not echoed.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace ws {

Log::Line* Log::last() {
  if (!latest_.empty()) return &latest_.back();
  return first_.empty() ? nullptr : &first_.back();
}

void Log::write(Level level, std::string_view text) {
  // Advanced before the merge, so repeats count too: after three equal writes from the start, the
  // next line gets seq 3.
  const uint64_t seq = written_++;
  if (Line* previous = last(); previous && previous->level == level && previous->text == text) {
    ++previous->repeats;
    return;
  }
  Line line{level, std::string(text), seq, 1};
  if (first_.size() < firstLimit_) {
    first_.push_back(std::move(line));
  } else {
    latest_.push_back(std::move(line));
    if (latest_.size() > latestLimit_) {
      latest_.pop_front();
      ++dropped_;
    }
  }
  if (!echo_ || (level == Level::Info && !verbose_)) return;
  const char* prefix = level == Level::Error     ? "error: "
                       : level == Level::Warning ? "warning: "
                                                 : "";
  // A string_view need not end in a zero byte, so its length is passed along.
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

void Log::once(std::string_view key, std::string_view text) {
  if (!onceKeys_.emplace(key).second) return;
  warning(text);
}

std::vector<Log::Line> Log::lines() const {
  std::vector<Line> out;
  out.reserve(first_.size() + latest_.size());
  out.insert(out.end(), first_.begin(), first_.end());
  out.insert(out.end(), latest_.begin(), latest_.end());
  return out;
}

void Log::setLimits(std::size_t first, std::size_t latest) {
  firstLimit_ = std::max<std::size_t>(first, 1);
  latestLimit_ = std::max<std::size_t>(latest, 1);
}

}  // namespace ws
