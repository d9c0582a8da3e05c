/*
 * Walks a first-person body and turns its view with the pointer. Start fills the references, and
 * each Update turns the body before it reads the right and forward axes, so a step already follows
 * the new heading.
 */
#include "cameras/character_control.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"

namespace ws {

WS_REFLECT(CharacterControl, t) {
  using C = CharacterControl;
  t.field("speed", &C::speed)
      .field("xRotation", &C::xRotation)
      .field("jumpSpeed", &C::jumpSpeed)
      .field("cam", &C::cam)
      .field("charController", &C::charController)
      .method("CameraMovement", &C::CameraMovement);
}

namespace {
constexpr float kTiltLimit = 70;
constexpr float kRunFactor = 1.4f;
}  // namespace

void CharacterControl::Start() {
  engine().require<Input>().setCursorLocked(true);
  charController = getComponent<CharacterController>();
  if (!charController) reportMissing("charController");
  // A child named "Camera" replaces a camera assigned beforehand; without such a child the
  // assigned one stays.
  if (GameObject* child = gameObject().findChild("Camera")) cam = child;
  if (!cam) reportMissing("cam");
}

void CharacterControl::Update() {
  CameraMovement();
  if (!charController) return;
  const Input& in = engine().require<Input>();
  Vec3 move = transform().right() * in.getAxis("Horizontal") +
              transform().forward() * in.getAxis("Vertical");
  // Just lengths above 1 are cut: (1, 1), about 1.41 long, becomes 1, while a half-pressed 0.5
  // keeps its half speed.
  if (glm::dot(move, move) > 1) move = glm::normalize(move);
  const float pace = in.getKey(KeyCode::LeftShift) ? speed * kRunFactor : speed;
  if (in.getKeyDown(KeyCode::Space)) charController->Jump(jumpSpeed);
  charController->SimpleMove(move * pace);
}

void CharacterControl::CameraMovement() {
  const Input& in = engine().require<Input>();
  xRotation -= in.getAxisRaw("Mouse Y");
  // The clamp applies to the angle shown, not to the sum: at a sum of 100 the camera tilts 70.
  if (cam)
    cam->transform().setLocalRotation(
        angleAxis(clamp(xRotation, -kTiltLimit, kTiltLimit), Vec3(1, 0, 0)));
  transform().rotate(Vec3(0, in.getAxisRaw("Mouse X"), 0));
}

}  // namespace ws
