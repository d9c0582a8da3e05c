#pragma once
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ws {

// A machine part turned by one movement input: 0 holds it in its lowest pose, 1 in its
// highest, values between turn it part of the way. The poses are local Euler angles of the
// turned object, blended angle by angle so that a swing of more than half a turn keeps its
// direction.
class RotatingMechanicalPart : public Component {
  WS_TYPE(RotatingMechanicalPart, Component)
  Ref<GameObject> rotatingObject;  // this object when empty
  Vec3 lowestRotation{0, 0, 0};
  Vec3 highestRotation{0, 0, 0};
  float movementInput = 0;  // 0..1

  float MovementInput() const { return movementInput; }
  // Clamped to 0..1; the object turns at once.
  void SetMovementInput(float input);

  void Start() override;
  void LateUpdate() override;

 private:
  void applyPose();
};

}  // namespace ws
