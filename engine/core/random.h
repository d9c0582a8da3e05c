#pragma once
#include <cstdint>
#include <random>

namespace ws {

// Deterministic for a given seed, so a scenario gives the same result run after run.
class Random {
 public:
  explicit Random(uint32_t seed = 12345) : engine_(seed) {}
  void seed(uint32_t s) { engine_.seed(s); }
  // Uniform in [min, max); min when max <= min.
  int range(int min, int max);
  // Uniform in [min, max].
  float range(float min, float max);
  float value() { return range(0.0f, 1.0f); }

 private:
  std::mt19937 engine_;
};

}  // namespace ws
