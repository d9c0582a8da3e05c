/*
 * Samples the height map into a vertex grid row by row along Z, then joins each cell's four
 * corners with two triangles, and computes the bounds last, once the vertices are in.
 */
#include "engine/render/terrain_mesh.h"

#include "engine/render/primitive_mesh.h"
#include "engine/render/terrain.h"

namespace ws {

MeshData buildTerrainMesh(const Terrain& terrain) {
  MeshData m;
  const int n = std::max(2, terrain.heightmapResolution);
  const float cells = static_cast<float>(n - 1);
  const Vec3 size = terrain.size;
  const float cellX = size.x / cells, cellZ = size.z / cells;
  m.vertices.reserve(static_cast<std::size_t>(n) * n);
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const float h = terrain.sample(x, z) * size.y;
      const float dx = (terrain.sample(x + 1, z) - terrain.sample(x - 1, z)) * size.y;
      const float dz = (terrain.sample(x, z + 1) - terrain.sample(x, z - 1)) * size.y;
      // sample() clamps at the border, so there the difference covers one cell instead of two; the
      // span counts the neighbours that exist, 1 at x = 0 and 2 inside.
      const float spanX = cellX * float((x < n - 1) + (x > 0));
      const float spanZ = cellZ * float((z < n - 1) + (z > 0));
      Vec3 normal(-dx / std::max(spanX, 1e-6f), 1.0f, -dz / std::max(spanZ, 1e-6f));
      m.vertices.push_back(
          {Vec3(x * cellX, h, z * cellZ), glm::normalize(normal), Vec2(x / cells, z / cells)});
    }
  m.indices.reserve(static_cast<std::size_t>(n - 1) * (n - 1) * 6);
  for (int z = 0; z < n - 1; ++z)
    for (int x = 0; x < n - 1; ++x) {
      // With n = 33, the cell at x = 0, z = 1 has corners 33, 34, 66 and 67.
      const uint32_t i0 = z * n + x, i1 = i0 + 1, i2 = i0 + n, i3 = i2 + 1;
      addFacingTriangle(m, i0, i1, i3);
      addFacingTriangle(m, i0, i3, i2);
    }
  m.computeBounds();
  return m;
}

}  // namespace ws
