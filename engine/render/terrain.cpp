/*
 * Keeps a square grid of heights and converts between it and world space. An edit stores heights
 * clamped to 0..1 and raises the version, which is how the collider and the mesh learn of it; a
 * read clamps the grid point instead. World conversions go through the object's position and size,
 * and the surface height blends the four samples round a point.
 */
#include "engine/render/terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace ws {

WS_REFLECT(Terrain, t) {
  t.field("heightmapResolution", &Terrain::heightmapResolution)
      .field("size", &Terrain::size)
      .field("heights", &Terrain::heights);
}

void Terrain::Awake() { normalise(); }

void Terrain::normalise() {
  heightmapResolution = std::max(2, heightmapResolution);
  const auto n = static_cast<std::size_t>(heightmapResolution);
  // Rows first, then samples: new ones start at 0 and extra ones are cut off, so every row ends up
  // n long.
  heights.resize(n);
  for (auto& row : heights) {
    row.resize(n, 0.0f);
    for (float& h : row) h = clamp01(h);
  }
  ++version_;
}

float Terrain::sample(int x, int z) const {
  const int last = heightmapResolution - 1;
  x = std::clamp(x, 0, last);
  z = std::clamp(z, 0, last);
  // Rows may still be short or missing before normalise() has run; those read as 0.
  if (z >= static_cast<int>(heights.size()) || x >= static_cast<int>(heights[z].size())) return 0;
  return heights[z][x];
}

void Terrain::setSample(int x, int z, float value) {
  // A changed resolution shows up as a wrong row count, so the grid is rebuilt before it is
  // indexed.
  if (heights.size() != static_cast<std::size_t>(heightmapResolution)) normalise();
  if (x < 0 || z < 0 || x >= heightmapResolution || z >= heightmapResolution) return;
  heights[z][x] = clamp01(value);
  ++version_;
}

void Terrain::setHeights(int x0, int z0, const std::vector<std::vector<float>>& block) {
  if (heights.size() != static_cast<std::size_t>(heightmapResolution)) normalise();
  for (std::size_t dz = 0; dz < block.size(); ++dz)
    for (std::size_t dx = 0; dx < block[dz].size(); ++dx) {
      const int x = x0 + static_cast<int>(dx), z = z0 + static_cast<int>(dz);
      if (x >= 0 && z >= 0 && x < heightmapResolution && z < heightmapResolution)
        heights[z][x] = clamp01(block[dz][dx]);
    }
  ++version_;
}

Vec2 Terrain::worldToGrid(const Vec3& worldPosition) const {
  const Vec3 local = worldPosition - transform().position();
  const float cells = static_cast<float>(heightmapResolution - 1);
  return Vec2(size.x > 0 ? local.x / size.x * cells : 0, size.z > 0 ? local.z / size.z * cells : 0);
}

Vec3 Terrain::gridToWorld(int x, int z) const {
  const float cells = static_cast<float>(heightmapResolution - 1);
  return transform().position() +
         Vec3(x / cells * size.x, sample(x, z) * size.y, z / cells * size.z);
}

float Terrain::sampleHeight(const Vec3& worldPosition) const {
  const Vec2 g = worldToGrid(worldPosition);
  const float cells = static_cast<float>(heightmapResolution - 1);
  const float gx = clamp(g.x, 0.0f, cells), gz = clamp(g.y, 0.0f, cells);
  // Stopping at the last cell keeps x + 1 on the grid: with 33 samples, gx = 32 gives x = 31 and
  // fx = 1, the far edge exactly.
  const int x = std::min(static_cast<int>(gx), heightmapResolution - 2);
  const int z = std::min(static_cast<int>(gz), heightmapResolution - 2);
  const float fx = gx - x, fz = gz - z;
  const float h = lerpUnclamped(lerpUnclamped(sample(x, z), sample(x + 1, z), fx),
                                lerpUnclamped(sample(x, z + 1), sample(x + 1, z + 1), fx), fz);
  return transform().position().y + h * size.y;
}

}  // namespace ws
