#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace ws {

struct Vertex {
  Vec3 position{0, 0, 0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0, 0};
};

// Triangles are wound so that cross(b - a, c - a) points out of the surface; in our
// left-handed space that is clockwise as seen from the front.
struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;
  Vec3 boundsMin{0, 0, 0};
  Vec3 boundsMax{0, 0, 0};

  void computeBounds();
};

// An axis-aligned box in world space.
struct Bounds {
  Vec3 center{0, 0, 0};
  Vec3 extents{0, 0, 0};  // half sizes

  Vec3 min() const { return center - extents; }
  Vec3 max() const { return center + extents; }
  // The box around this local box once moved by `localToWorld`.
  static Bounds transformed(const Vec3& localMin, const Vec3& localMax, const Mat4& localToWorld);
};

// Coarse: false only when all eight corners of the box lie outside one clip plane.
bool inFrustum(const Mat4& viewProjection, const Vec3& lo, const Vec3& hi);

}  // namespace ws
