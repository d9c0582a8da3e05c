#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

// Shows a panel when the scene starts.
class bolumac : public Component {
  WS_TYPE(bolumac, Component)
  Ref<GameObject> panel;

  void Start() override;
};

}  // namespace ws
