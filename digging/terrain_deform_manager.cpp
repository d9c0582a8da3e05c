/*
 * Digs a dent into a terrain's height samples. DeformTerrain turns a world point, a depth and a
 * radius into grid units, reads the square window round the point, lowers the samples inside the
 * circle and writes the window back in one call.
 */
#include "digging/terrain_deform_manager.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/geometry/terrain.h"

namespace ws {

WS_REFLECT(TerrainDeformManager, t) {
  t.field("terrain", &TerrainDeformManager::terrain)
      .field("terrainData", &TerrainDeformManager::terrainData)
      .method("DeformTerrain", &TerrainDeformManager::DeformTerrain);
}

void TerrainDeformManager::Start() {
  terrainData = terrain;
  if (!terrainData) return reportMissing("terrain");
  terrainData->keepRest();
}

void TerrainDeformManager::DeformTerrain(Vec3 position, float deformAmount, float deformRadius) {
  if (!terrainData) return reportMissing("terrain");
  Terrain& map = *terrainData;
  map.keepRest();
  const int res = map.heightmapResolution;
  const Vec3 size = map.size;
  if (res < 2 || !(size.x > 0) || !(size.y > 0) || !(size.z > 0)) {
    log().once(gameObject().path() + "#TerrainDeformManager.size",
               gameObject().path() + ": TerrainDeformManager cannot dig a terrain without extent");
    return;
  }
  // Grid coordinates count from the terrain's own corner.
  const Vec3 local = position - map.transform().position();
  // A side of res samples has res - 1 gaps: with 513 samples over 100 units, a radius of 5 becomes
  // 25.6 and rounds to 26.
  const int last = res - 1;
  const int r = roundHalfEven(deformRadius / size.x * float(last));
  const int cx = static_cast<int>(local.x / size.x * float(last));
  const int cz = static_cast<int>(local.z / size.z * float(last));
  // For a point far off the map the window shrinks to edge samples, which the distance test below
  // leaves unchanged.
  const int xStart = clamp(cx - r, 0, last), xEnd = clamp(cx + r, 0, last);
  const int zStart = clamp(cz - r, 0, last), zEnd = clamp(cz + r, 0, last);
  const int w = xEnd - xStart + 1, h = zEnd - zStart + 1;

  const float depth = deformAmount / size.y;
  std::vector<float> patch = map.getHeights(xStart, zStart, w, h);
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const float d = std::hypot(float(xStart + i - cx), float(zStart + j - cz));
      float& height = patch[std::size_t(j) * w + i];
      // At half the radius the factor is 1 - 0.25, so a depth of 0.04 lowers the sample by 0.03.
      // The strict test also keeps r = 0 from dividing by zero.
      if (d < float(r)) height = clamp01(height - depth * (1 - (d / r) * (d / r)));
    }
  }
  map.setHeights(xStart, zStart, w, h, patch);
}

}  // namespace ws
