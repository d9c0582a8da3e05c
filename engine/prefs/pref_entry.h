#pragma once
#include <string>

namespace ws {

// Kinds are kept apart: an int key read as a float reads 0, and the other way round.
enum class PrefKind { None, Int, Float };

// One stored value. Only the field of its kind is meaningful.
struct PrefEntry {
  std::string key;
  PrefKind kind = PrefKind::None;
  int intValue = 0;
  float floatValue = 0.0f;
};

}  // namespace ws
