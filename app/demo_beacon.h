#pragma once
#include "engine/core/component.h"

namespace ws {

// The demo's one behaviour: counts its runs in the saved store and blinks a lamp a few
// times through a routine, saying each thing it does in the log.
class DemoBeacon : public Component {
  WS_TYPE(DemoBeacon, Component)
  Ref<GameObject> lamp;
  float interval = 0.5f;
  int blinks = 4;

  void Start() override;
  Routine Blink();
};

}  // namespace ws
