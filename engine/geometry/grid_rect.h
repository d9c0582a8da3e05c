#pragma once
#include <algorithm>

namespace ws {

// A rectangle of grid samples: columns x0..x1-1 along X, rows z0..z1-1 along Z.
struct GridRect {
  int x0 = 0, z0 = 0, x1 = 0, z1 = 0;

  static GridRect window(int x, int z, int width, int depth) {
    return {x, z, x + std::max(width, 0), z + std::max(depth, 0)};
  }
  int width() const { return std::max(x1 - x0, 0); }
  int depth() const { return std::max(z1 - z0, 0); }
  bool empty() const { return x1 <= x0 || z1 <= z0; }
  bool contains(int x, int z) const { return x >= x0 && x < x1 && z >= z0 && z < z1; }

  // The smallest rectangle holding both; an empty one adds nothing.
  GridRect united(const GridRect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(z0, o.z0), std::max(x1, o.x1), std::max(z1, o.z1)};
  }
  GridRect intersected(const GridRect& o) const {
    GridRect r{std::max(x0, o.x0), std::max(z0, o.z0), std::min(x1, o.x1), std::min(z1, o.z1)};
    return r.empty() ? GridRect{} : r;
  }
  GridRect grown(int by) const {
    return empty() ? *this : GridRect{x0 - by, z0 - by, x1 + by, z1 + by};
  }
  bool operator==(const GridRect&) const = default;
};

}  // namespace ws
