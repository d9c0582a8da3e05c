#include "engine/core/random.h"

namespace ws {

int Random::range(int min, int max) {
  if (max <= min) return min;
  // Drawn by hand rather than with std::uniform_int_distribution, whose sequence differs
  // between standard libraries.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  const uint64_t limit = (uint64_t(1) << 32) - ((uint64_t(1) << 32) % span);
  uint64_t draw;
  do draw = engine_();
  while (draw >= limit);
  return static_cast<int>(min + static_cast<int64_t>(draw % span));
}

float Random::range(float min, float max) {
  const double unit = static_cast<double>(engine_()) / 4294967295.0;
  return static_cast<float>(min + (max - min) * unit);
}

}  // namespace ws
