#include "engine/geometry/terrain_mesh.h"

#include <algorithm>

#include "engine/geometry/terrain.h"

namespace ws {

void writeTerrainVertices(const Terrain& terrain, const GridRect& rect, Vertex* out,
                          int rowStride) {
  const HeightField& f = terrain.field();
  const int n = f.resolution();
  const float cells = static_cast<float>(n - 1);
  const Vec3 size = terrain.size;
  const Vec2 cell = terrain.cellSize();
  for (int z = rect.z0; z < rect.z1; ++z) {
    Vertex* v = out + static_cast<std::ptrdiff_t>(z - rect.z0) * rowStride;
    const float spanZ = cell.y * float((z < n - 1) + (z > 0));
    for (int x = rect.x0; x < rect.x1; ++x, ++v) {
      const float h = f.at(x, z) * size.y;
      const float dx = (f.at(x + 1, z) - f.at(x - 1, z)) * size.y;
      const float dz = (f.at(x, z + 1) - f.at(x, z - 1)) * size.y;
      const float spanX = cell.x * float((x < n - 1) + (x > 0));
      const Vec3 normal(-dx / std::max(spanX, 1e-6f), 1.0f, -dz / std::max(spanZ, 1e-6f));
      v->position = Vec3(x * cell.x, h, z * cell.y);
      v->normal = glm::normalize(normal);
      v->uv = Vec2(x / cells, z / cells);
    }
  }
}

MeshData buildTerrainMesh(const Terrain& terrain) {
  MeshData m;
  const HeightField& f = terrain.field();
  const int n = f.resolution();
  m.vertices.resize(static_cast<std::size_t>(n) * n);
  writeTerrainVertices(terrain, f.whole(), m.vertices.data(), n);
  m.indices.reserve(static_cast<std::size_t>(n - 1) * (n - 1) * 6);
  appendGridTriangles(m.indices, n);
  m.computeBounds();
  return m;
}

}  // namespace ws
