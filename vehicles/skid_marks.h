#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class WheelCollider;

// Sits on one wheel: while the wheel slides sideways it lays a skid mark (and on roads a road
// effect) made from templates, which follow the wheel in world space and stay behind.
class SkidMarks : public Component {
  WS_TYPE(SkidMarks, Component)
  Ref<WheelCollider> CorrespondingCollider;
  Ref<GameObject> skidMarkPrefab;
  float onSlip = 0.07f;
  float offSlip = 0.01f;
  bool debug = false;
  Ref<GameObject> roadFX;
  bool skiding = false;
  Ref<GameObject> skid;
  Ref<GameObject> road;

  void Update() override;

 private:
  bool step();
  GameObject* spawn(GameObject& original);
};

}  // namespace ws
