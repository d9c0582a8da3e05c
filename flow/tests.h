#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

// Reads the "asd" joystick once at start; the values are not used.
class tests : public Component {
  WS_TYPE(tests, Component)
  Ref<GameObject> obje1;
  Ref<GameObject> obje2;

  void Start() override;
};

}  // namespace ws
