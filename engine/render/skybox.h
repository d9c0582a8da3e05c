#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace ws {

// A camera's own sky, drawn instead of the scene's skybox while enabled.
class Skybox : public Component {
  WS_TYPE(Skybox, Component)
  std::shared_ptr<Material> material;
};

}  // namespace ws
