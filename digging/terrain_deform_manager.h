#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ws {

class Terrain;

// Presses round dents into a terrain's height map. Dents stay for the rest of the scene.
class TerrainDeformManager : public Component {
  WS_TYPE(TerrainDeformManager, Component)
  Ref<Terrain> terrain;
  Ref<Terrain> terrainData;  // the height data of `terrain`, taken at start

  void Start() override;

  // Lowers the map around a world point (its Y unused) by up to `deformAmount` world units
  // at the centre, falling off as a paraboloid to nothing `deformRadius` units away. Only
  // the samples of the dent's square window are read and written.
  void DeformTerrain(Vec3 position, float deformAmount, float deformRadius);
};

}  // namespace ws
