#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace ws {

// How the terrain on the same object is drawn: soil, gravel and the like. Without it a
// terrain is plain grass.
class TerrainMaterial : public Component {
  WS_TYPE(TerrainMaterial, Component)
  std::shared_ptr<Material> material;
};

}  // namespace ws
