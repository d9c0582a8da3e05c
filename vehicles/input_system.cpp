/*
 * Collects throttle, steering, hand brake and reverse from on-screen controls or the keyboard and
 * copies them to the vehicle controller on each update. Start launches a routine that picks the
 * steering source from the saved setting, then finds the controller and switches to touch mode.
 * The on-screen handlers and Update write the same input fields, and within Update the later
 * source wins: tilt, then the wheel, then the keyboard.
 */
#include "vehicles/input_system.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/packages/parking_kit/park_camera_manager.h"
#include "engine/packages/parking_kit/park_horn.h"
#include "engine/packages/parking_kit/park_steering_wheel.h"
#include "engine/packages/parking_kit/park_vehicle_controller.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button_key.h"
#include "engine/ui/image.h"

namespace ws {

WS_REFLECT(InputSystem, t) {
  using C = InputSystem;
  t.field("controllType", &C::controllType)
      .field("controller", &C::controller)
      .field("motorInput", &C::motorInput)
      .field("steerInput", &C::steerInput)
      .field("handBrake", &C::handBrake)
      .field("reversing", &C::reversing)
      .field("reverseImage", &C::reverseImage)
      .field("reverseOffSprite", &C::reverseOffSprite)
      .field("reverseOnSprite", &C::reverseOnSprite)
      .field("steeringWheel", &C::steeringWheel)
      .field("sWheelControl", &C::sWheelControl)
      .field("sWheel", &C::sWheel)
      .field("arrowKeys", &C::arrowKeys)
      .field("accelSensibility", &C::accelSensibility)
      .field("accelSmooth", &C::accelSmooth)
      .field("curAc", &C::curAc)
      .field("GetAxisH", &C::GetAxisH)
      .field("accelInput", &C::accelInput)
      .field("hornComponent", &C::hornComponent)
      .field("camManager", &C::camManager)
      .method("Throttle", &C::Throttle)
      .method("ThrottleRelease", &C::ThrottleRelease)
      .method("Steer", &C::Steer)
      .method("SteerRelease", &C::SteerRelease)
      .method("Brake", &C::Brake)
      .method("ToggleReversing", &C::ToggleReversing);
}

namespace {
void setShown(const Ref<GameObject>& object, bool shown) {
  if (object) object->setActive(shown);
}
}  // namespace

void InputSystem::Start() { startRoutine(Begin(), "Begin"); }

Routine InputSystem::Begin() {
  hornComponent = getComponent<ParkHorn>();
  camManager = getComponent<ParkCameraManager>();
  // 0 shows the wheel, 1 the arrows, and 3 hides both and turns on tilt; with other values the
  // objects and flags stay as they were.
  switch (engine().require<Prefs>().getInt("ControlType")) {
    case 0:
      setShown(sWheel, true);
      setShown(arrowKeys, false);
      sWheelControl = true;
      break;
    case 1:
      setShown(sWheel, false);
      setShown(arrowKeys, true);
      break;
    case 3:
      setShown(sWheel, false);
      setShown(arrowKeys, false);
      accelInput = true;
      break;
    default:
      break;
  }
  // Touch mode begins only after this wait. As long as controller is empty, Update returns before
  // it reads any input.
  co_await EndOfFrame{};
  controller = engine().findObjectOfType<ParkVehicleController>();
  controllType = InputType::Mobile;
}

void InputSystem::Update() {
  // The on-screen controls' keys stand in for the keyboard step in touch mode only, so that
  // keyboard mode does not see each key twice.
  for (ButtonKey* k : gameObject().getComponentsInChildren<ButtonKey>(true))
    k->setEnabled(controllType == InputType::Mobile);
  if (!controller) return;
  const Input& input = engine().require<Input>();
  const float dt = engine().time().deltaTime;
  if (accelInput) {
    // The smoothed reading covers dt / accelSmooth of the remaining gap: 0.02 s with the default
    // 0.5 gives 4 percent a frame. The clamp keeps a long frame from overshooting.
    const float t = clamp01(dt / accelSmooth);
    curAc += t * (input.acceleration() - curAc);
    // At the default sensibility of 10, a smoothed tilt of 0.1 already means full steering.
    GetAxisH = clamp(accelSensibility * curAc.x, -1.0f, 1.0f);
    steerInput = GetAxisH;
  }
  if (sWheelControl && steeringWheel && steeringWheel->GetMaximumAngle() != 0)
    steerInput = steeringWheel->GetAngle() / steeringWheel->GetMaximumAngle();
  if (controllType == InputType::Keyboard) {
    const float vertical = input.getAxis("Vertical");
    // Backward input never drives here; it works the hand brake below, and going backwards takes
    // the reversing flag.
    motorInput = vertical > 0 ? (reversing ? -1.0f : 1.0f) : 0.0f;
    steerInput = input.getAxis("Horizontal");
    handBrake = input.getKey(KeyCode::Space) || vertical < 0;
    if (input.getKeyDown(KeyCode::R)) {
      reversing = !reversing;
      // Checked first because showReverse reports an absent image, which this key treats as
      // optional.
      if (reverseImage) showReverse();
    }
    if (input.getKey(KeyCode::H) && hornComponent) hornComponent->HornOn();
    if ((input.getKeyUp(KeyCode::H) || input.getKeyUp(KeyCode::Space)) && hornComponent)
      hornComponent->HornOff();
    if (input.getKeyDown(KeyCode::C) && camManager) camManager->NextCamera();
  }
  controller->throttle = motorInput;
  controller->steering = steerInput;
  controller->handBrake = handBrake;
}

// In touch mode the value stays until the release, so a change of reversing reaches the motor only
// at the next call.
void InputSystem::Throttle() { motorInput = reversing ? -1.0f : 1.0f; }

void InputSystem::ThrottleRelease() {
  if (controllType == InputType::Mobile) motorInput = 0;
}

void InputSystem::Steer(bool state) {
  const float target = state ? 1.0f : -1.0f;
  // Closes 10 * dt of the gap to full lock on each call, so it has to be called repeatedly while
  // the arrow is held: at 0.02 s, steering goes from 0 to 0.2, then 0.36.
  steerInput += clamp01(10 * engine().time().deltaTime) * (target - steerInput);
}

void InputSystem::SteerRelease() {
  if (controllType == InputType::Mobile) steerInput = 0;
}

void InputSystem::Brake(bool state) { handBrake = state; }

void InputSystem::ToggleReversing() {
  reversing = !reversing;
  showReverse();
}

void InputSystem::showReverse() {
  if (!reverseImage) return reportMissing("reverseImage");
  reverseImage->sprite = reversing ? reverseOnSprite : reverseOffSprite;
}

}  // namespace ws
