#pragma once
#include "engine/geometry/grid_rect.h"
#include "engine/geometry/mesh_data.h"

namespace ws {

class Terrain;

// The terrain's surface in its local space: one vertex per height sample, normals from the
// neighbouring samples, texture coordinates 0..1 across the terrain. A sample's normal reads
// its neighbours, so an edit of a rectangle changes the vertices of that rectangle grown by one.
MeshData buildTerrainMesh(const Terrain& terrain);
// The vertices of `rect` (inside the grid), row by row, `rowStride` vertices apart.
void writeTerrainVertices(const Terrain& terrain, const GridRect& rect, Vertex* out, int rowStride);
// Two triangles per cell of a `samples` x `samples` block of vertices, row by row.
template <class Index>
void appendGridTriangles(std::vector<Index>& out, int samples) {
  for (int z = 0; z + 1 < samples; ++z)
    for (int x = 0; x + 1 < samples; ++x) {
      const auto i0 = static_cast<Index>(z * samples + x), i1 = static_cast<Index>(i0 + 1);
      const auto i2 = static_cast<Index>(i0 + samples), i3 = static_cast<Index>(i2 + 1);
      // Clockwise seen from above (see MeshData).
      out.insert(out.end(), {i0, i3, i1, i0, i2, i3});
    }
}

}  // namespace ws
