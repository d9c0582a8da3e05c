#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class ChaseCamera;

// A slider sets the chase camera's height; it is held there every frame.
class kamerayuksek : public Component {
  WS_TYPE(kamerayuksek, Component)
  float degerli = 6.38f;
  Ref<ChaseCamera> kamera;

  void Start() override;
  void Update() override;
  void setvolume(float vol);
};

}  // namespace ws
