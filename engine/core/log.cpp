#include "engine/core/log.h"

#include <cstdio>

namespace ws {

void Log::write(Level level, std::string_view text) {
  lines_.push_back({level, std::string(text)});
  if (!echo_ || (level == Level::Info && !verbose_)) return;
  const char* prefix = level == Level::Error     ? "error: "
                       : level == Level::Warning ? "warning: "
                                                 : "";
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

void Log::once(std::string_view key, std::string_view text) {
  if (!onceKeys_.emplace(key).second) return;
  warning(text);
}

}  // namespace ws
