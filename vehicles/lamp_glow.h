#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class Light;
class Material;

// A lamp's glass glows while its light is on: the renderer on this object gets its own copy
// of its materials at start (so lamps of one model, or of two trucks, glow apart) and their
// emission follows the light every frame.
class LampGlow : public Component {
  WS_TYPE(LampGlow, Component)
  Ref<Light> lamp;

  void Start() override;
  void LateUpdate() override;

 private:
  std::vector<std::shared_ptr<Material>> own_;
  bool shown_ = true;
};

}  // namespace ws
