/*
 * Computes the box around a mesh's vertices, moves boxes through a matrix and tests them against
 * the clip volume.
 */
#include "engine/geometry/mesh_data.h"

#include <algorithm>
#include <cmath>

namespace ws {

void MeshData::computeBounds() {
  if (vertices.empty()) {
    boundsMin = boundsMax = Vec3(0);
    return;
  }
  boundsMin = boundsMax = vertices.front().position;
  for (const Vertex& v : vertices) {
    boundsMin = glm::min(boundsMin, v.position);
    boundsMax = glm::max(boundsMax, v.position);
  }
}

Bounds Bounds::transformed(const Vec3& localMin, const Vec3& localMax, const Mat4& m) {
  const Vec3 c = (localMin + localMax) * 0.5f, e = (localMax - localMin) * 0.5f;
  const Vec3 center = Vec3(m * Vec4(c, 1));
  Vec3 extents(0);
  // Absolute matrix entries give the farthest reach of the corners: half sizes of 1 turned 45
  // degrees about Y reach about 1.41 along X and Z.
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) extents[row] += std::abs(m[col][row]) * e[col];
  return {center, extents};
}

bool inFrustum(const Mat4& viewProjection, const Vec3& lo, const Vec3& hi) {
  unsigned outsideAll = 0x3f;
  for (int i = 0; i < 8; ++i) {
    const Vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    const Vec4 c = viewProjection * Vec4(corner, 1);
    const unsigned outside = (c.x < -c.w) | (c.x > c.w) << 1 | (c.y < -c.w) << 2 |
                             (c.y > c.w) << 3 | (c.z < -c.w) << 4 | (c.z > c.w) << 5;
    // A bit survives only while each corner so far is outside that plane, so a box larger than the
    // view, with corners beyond different planes, still counts as visible.
    outsideAll &= outside;
    if (!outsideAll) return true;
  }
  return outsideAll == 0;
}

}  // namespace ws
