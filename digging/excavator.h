#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class TerrainDeformManager;

// A digging part's trigger: whatever enters it gets a dent pressed in the terrain at the
// point of it nearest to this object.
class Excavator : public Component {
  WS_TYPE(Excavator, Component)
  Ref<TerrainDeformManager> terrainDeformer;
  float deformAmount = 0.6f;  // world units at the centre
  float deformRadius = 4;     // world units

  void OnTriggerEnter(Collider& other) override;
};

}  // namespace ws
