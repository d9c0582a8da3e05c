#include "engine/packages/heavy_machinery/rotating_mechanical_part.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"

namespace ws {

WS_REFLECT(RotatingMechanicalPart, t) {
  t.field("rotatingObject", &RotatingMechanicalPart::rotatingObject)
      .field("lowestRotation", &RotatingMechanicalPart::lowestRotation)
      .field("highestRotation", &RotatingMechanicalPart::highestRotation)
      .field("movementInput", &RotatingMechanicalPart::movementInput)
      .method("SetMovementInput", &RotatingMechanicalPart::SetMovementInput);
}

void RotatingMechanicalPart::SetMovementInput(float input) {
  movementInput = clamp01(input);
  applyPose();
}

// The scene's input is read as it stands, so a part placed half raised starts there.
void RotatingMechanicalPart::Start() { SetMovementInput(movementInput); }

// Writers may set the field directly during Update; the pose follows before drawing.
void RotatingMechanicalPart::LateUpdate() { SetMovementInput(movementInput); }

void RotatingMechanicalPart::applyPose() {
  GameObject* target = rotatingObject ? rotatingObject.get() : &gameObject();
  target->transform().setLocalRotation(
      fromEuler(lerp(lowestRotation, highestRotation, movementInput)));
}

}  // namespace ws
