#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ws {

class Image;
class ParkCameraManager;
class ParkHorn;
class ParkSteeringWheel;
class ParkVehicleController;
class Sprite;

WS_ENUM(InputType, Keyboard, Mobile)

// Turns the driving controls into the parking kit's vehicle inputs: on-screen pedals and a
// reverse button, and for steering the on-screen wheel, arrow buttons or tilt as the saved
// "ControlType" says; a keyboard mode is kept for desks.
class InputSystem : public Component {
  WS_TYPE(InputSystem, Component)
  InputType controllType = InputType::Keyboard;
  Ref<ParkVehicleController> controller;
  float motorInput = 0;
  float steerInput = 0;
  bool handBrake = false;
  bool reversing = false;
  Ref<Image> reverseImage;
  std::shared_ptr<Sprite> reverseOffSprite, reverseOnSprite;
  Ref<ParkSteeringWheel> steeringWheel;
  bool sWheelControl = false;
  Ref<GameObject> sWheel;
  Ref<GameObject> arrowKeys;
  float accelSensibility = 10;
  float accelSmooth = 0.5f;
  Vec3 curAc{0, 0, 0};
  float GetAxisH = 0;
  bool accelInput = false;
  Ref<ParkHorn> hornComponent;
  Ref<ParkCameraManager> camManager;

  void Start() override;
  void Update() override;

  void Throttle();
  void ThrottleRelease();
  void Steer(bool state);
  void SteerRelease();
  void Brake(bool state);
  void ToggleReversing();

 private:
  Routine Begin();
  void showReverse();
};

}  // namespace ws
