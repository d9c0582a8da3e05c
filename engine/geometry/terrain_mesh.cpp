/*
 * Turns a terrain's height samples into mesh data. The full build sizes the vertex array, fills it
 * through the rectangle writer, then adds indices and bounds.
 */
#include "engine/geometry/terrain_mesh.h"

#include "engine/geometry/terrain.h"

namespace ws {

// Members initialize in declaration order, so field is bound before toUv reads its resolution; 5
// samples give a step of 0.25.
TerrainSurface::TerrainSurface(const Terrain& terrain)
    : field(terrain.field()),
      height(terrain.size.y),
      cell(terrain.cellSize()),
      toUv(1.0f / static_cast<float>(field.resolution() - 1)) {}

void writeTerrainVertices(const Terrain& terrain, const GridRect& rect, Vertex* out,
                          int rowStride) {
  const TerrainSurface surface(terrain);
  for (int z = rect.z0; z < rect.z1; ++z) {
    Vertex* v = out + static_cast<std::ptrdiff_t>(z - rect.z0) * rowStride;
    for (int x = rect.x0; x < rect.x1; ++x) *v++ = surface.at(x, z);
  }
}

MeshData buildTerrainMesh(const Terrain& terrain) {
  MeshData m;
  const HeightField& f = terrain.field();
  const int n = f.resolution();
  m.vertices.resize(static_cast<std::size_t>(n) * n);
  writeTerrainVertices(terrain, f.whole(), m.vertices.data(), n);
  // Six indices for each of the (n - 1) squared cells: n = 3 reserves 24.
  m.indices.reserve(static_cast<std::size_t>(n - 1) * (n - 1) * 6);
  appendGridTriangles(m.indices, n, n, n);
  m.computeBounds();
  return m;
}

}  // namespace ws
