#pragma once
#include "engine/core/component.h"
#include "engine/core/keycode.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "machines/rot_axis.h"

namespace ws {

class RearArron;

// The front bucket: one part turning about one axis between two limits on a keyed control;
// its working sound is the rear arm's.
class FrontBucket : public Component {
  WS_TYPE(FrontBucket, Component)
  Ref<GameObject> Pis1T, Pis2T;
  KeyCode KeyFOR = KeyCode::None, KeyAB = KeyCode::None, KeyBAK = KeyCode::None;
  float speed = 0;  // degrees per second
  float minValue = 0, maxValue = 0;
  Vec3 myRotation{0, 0, 0};
  Ref<GameObject> target;
  RotAxis myRotAxis = RotAxis::XAxis;
  Ref<RearArron> soundT;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  void Frontbucketfor();
  void Frontbucketrea();

 private:
  void turn(float sign);
};

}  // namespace ws
