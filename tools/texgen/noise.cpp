/*
 * Builds repeating noise from hashed lattice points: value noise blends the hashes of a cell's
 * four corners, fractal noise sums octaves of it, and cell noise measures the distance to one
 * jittered point per cell. Lattice indices are wrapped to the period before hashing, which makes
 * opposite edges match.
 */
#include "noise.h"

#include <algorithm>
#include <cmath>

namespace texgen {
namespace {

// The % operator keeps the sign of a negative index, hence the second round: -1 with period 8
// gives -1, then 7.
int wrap(int i, int period) { return ((i % period) + period) % period; }
float smooth(float t) { return t * t * (3 - 2 * t); }

}  // namespace

float hash01(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffff) / float(0xffffff);
}

float valueNoise(float u, float v, int period, uint32_t seed) {
  const float x = u * period, y = v * period;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = smooth(x - x0), fy = smooth(y - y0);
  auto at = [&](int i, int j) { return hash01(wrap(i, period), wrap(j, period), seed); };
  const float a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
}

float fractalNoise(float u, float v, int period, int octaves, uint32_t seed) {
  float sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    // Doubling keeps the period whole, so every octave still tiles: 4, 8, 16.
    sum += valueNoise(u, v, period << i, seed + static_cast<uint32_t>(i) * 31u) * weight;
    total += weight;
    weight *= 0.5f;
  }
  return sum / total;
}

Cells cellNoise(float u, float v, int period, uint32_t seed) {
  const float x = u * period, y = v * period;
  const int cx = static_cast<int>(std::floor(x)), cy = static_cast<int>(std::floor(y));
  Cells c{1e9f, 1e9f, 0};
  for (int j = -1; j <= 1; ++j)
    for (int i = -1; i <= 1; ++i) {
      const int gx = wrap(cx + i, period), gy = wrap(cy + j, period);
      // The hash takes the wrapped cell but the position keeps the unwrapped one, so a neighbour
      // across the edge stays beside the sample.
      const float px = static_cast<float>(cx + i) + hash01(gx, gy, seed);
      const float py = static_cast<float>(cy + j) + hash01(gx, gy, seed + 7u);
      const float d = std::hypot(px - x, py - y);
      if (d < c.nearest) {
        c.second = c.nearest;
        c.nearest = d;
        c.id = hash01(gx, gy, seed + 13u);
      } else if (d < c.second) {
        c.second = d;
      }
    }
  return c;
}

}  // namespace texgen
