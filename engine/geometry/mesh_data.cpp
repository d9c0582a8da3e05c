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
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) extents[row] += std::abs(m[col][row]) * e[col];
  return {center, extents};
}

}  // namespace ws
