#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class ChaseCamera;

// A slider sets the chase camera's distance; it is held there every frame. `yuksek` is kept
// from its own slider and shown nowhere.
class kameraacisi : public Component {
  WS_TYPE(kameraacisi, Component)
  float deger = 6.33f;
  float yuksek = 8.38f;
  Ref<ChaseCamera> kamera;

  void Start() override;
  void Update() override;
  void setvolume(float vol);
  void setyukske(float vols);
};

// The same for the sports truck, closer in.
class kameraacisivtec : public kameraacisi {
  WS_TYPE(kameraacisivtec, kameraacisi)
  kameraacisivtec() { deger = 4.5f; }
};

}  // namespace ws
