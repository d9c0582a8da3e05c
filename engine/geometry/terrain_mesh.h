#pragma once
#include <algorithm>

#include "engine/geometry/grid_rect.h"
#include "engine/geometry/height_field.h"
#include "engine/geometry/mesh_data.h"

namespace ws {

class Terrain;

// The terrain's surface in its local space: one vertex per height sample, normals from the
// neighbouring samples, texture coordinates 0..1 across the terrain. A sample's normal reads
// its neighbours, so an edit of a rectangle changes the vertices of that rectangle grown by one.
MeshData buildTerrainMesh(const Terrain& terrain);
// Vertices of a terrain's surface, sample by sample; made once per pass over the grid.
struct TerrainSurface {
  explicit TerrainSurface(const Terrain& terrain);
  Vertex at(int x, int z) const {
    const int n = field.resolution();
    float h, left, right, down, up;
    if (x > 0 && z > 0 && x < n - 1 && z < n - 1) {  // most samples: no clamping
      const float* p = field.data() + field.index(x, z);
      h = p[0], left = p[-1], right = p[1], down = p[-n], up = p[n];
    } else {
      h = field.at(x, z), left = field.at(x - 1, z), right = field.at(x + 1, z);
      down = field.at(x, z - 1), up = field.at(x, z + 1);
    }
    const float spanX = cell.x * float((x < n - 1) + (x > 0));
    const float spanZ = cell.y * float((z < n - 1) + (z > 0));
    const Vec3 normal(-(right - left) * height / std::max(spanX, 1e-6f), 1.0f,
                      -(up - down) * height / std::max(spanZ, 1e-6f));
    return {Vec3(x * cell.x, h * height, z * cell.y), glm::normalize(normal),
            Vec2(x * toUv, z * toUv)};
  }
  const HeightField& field;
  float height;
  Vec2 cell;
  float toUv;
};

// The vertices of `rect` (inside the grid), row by row, `rowStride` vertices apart.
void writeTerrainVertices(const Terrain& terrain, const GridRect& rect, Vertex* out, int rowStride);
// Two triangles per cell of a block of samplesX x samplesZ vertices, rows `stride` apart.
template <class Index>
void appendGridTriangles(std::vector<Index>& out, int samplesX, int samplesZ, int stride) {
  for (int z = 0; z + 1 < samplesZ; ++z)
    for (int x = 0; x + 1 < samplesX; ++x) {
      const auto i0 = static_cast<Index>(z * stride + x), i1 = static_cast<Index>(i0 + 1);
      const auto i2 = static_cast<Index>(i0 + stride), i3 = static_cast<Index>(i2 + 1);
      // Clockwise seen from above (see MeshData).
      out.insert(out.end(), {i0, i3, i1, i0, i2, i3});
    }
}

}  // namespace ws
