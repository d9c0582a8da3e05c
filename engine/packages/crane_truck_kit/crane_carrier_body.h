#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/keycode.h"
#include "engine/core/object.h"

namespace ws {

class AudioSource;
class Light;
class RigidBody;
class Text;
class WheelCollider;

// The crane carrier's vehicle body: drives the carrier on its wheels from the driving axes
// while driving is enabled, switches its lamps, shows its speed and sets its engine pitch
// from a base pitch and the speed every frame. With driving disabled (the crane is working)
// the carrier stands braked and only the engine sound and the speed display run.
class CraneCarrierBody : public Component {
  WS_TYPE(CraneCarrierBody, Component)
  Ref<RigidBody> body;
  std::vector<Ref<WheelCollider>> steeredWheels;    // front axle: steers and drives
  std::vector<Ref<WheelCollider>> drivenWheels;     // rear axles: drive only
  std::vector<Ref<GameObject>> steeredWheelModels;  // the visible wheels, in the same order
  std::vector<Ref<GameObject>> drivenWheelModels;
  float motorTorque = 1200;  // per driven wheel, newton metres
  float brakeTorque = 4000;
  float maxSteerAngle = 30;
  float topSpeed = 40;  // km/h; no more drive above it
  KeyCode brakeKey = KeyCode::Space;
  KeyCode lightsKey = KeyCode::None;
  std::vector<Ref<Light>> lights;
  Ref<AudioSource> engineSound;
  Ref<Text> speedText;
  float basePitch = 0.9f;
  float pitchPerSpeed = 0.02f;  // pitch added per km/h
  float maxPitchRise = 0.8f;

  bool driveEnabled = true;
  bool lightsOn = false;
  float speed = 0;  // km/h, shown on the speed display

  void Update() override;
  void OnDisable() override;

 private:
  void drive();
  void park();
  void setLights(bool on);
  void poseWheels();
  std::vector<WheelCollider*> allWheels() const;
};

}  // namespace ws
