/*
 * Drives a wheeled carrier from player input. Each Update first measures speed, because drive uses
 * it to limit the torque, then either drives or parks depending on driveEnabled. Lights, wheel
 * models, engine pitch and the speed text are handled in both cases. Empty references are skipped,
 * so a carrier can lack a body, sound, text or single wheels.
 */
#include "engine/packages/crane_truck_kit/crane_carrier_body.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/light.h"
#include "engine/ui/text.h"

namespace ws {

WS_REFLECT(CraneCarrierBody, t) {
  using C = CraneCarrierBody;
  t.field("body", &C::body)
      .field("steeredWheels", &C::steeredWheels)
      .field("drivenWheels", &C::drivenWheels)
      .field("steeredWheelModels", &C::steeredWheelModels)
      .field("drivenWheelModels", &C::drivenWheelModels)
      .field("motorTorque", &C::motorTorque)
      .field("brakeTorque", &C::brakeTorque)
      .field("maxSteerAngle", &C::maxSteerAngle)
      .field("topSpeed", &C::topSpeed)
      .field("brakeKey", &C::brakeKey)
      .field("lightsKey", &C::lightsKey)
      .field("lights", &C::lights)
      .field("engineSound", &C::engineSound)
      .field("speedText", &C::speedText)
      .field("basePitch", &C::basePitch)
      .field("pitchPerSpeed", &C::pitchPerSpeed)
      .field("maxPitchRise", &C::maxPitchRise)
      .field("driveEnabled", &C::driveEnabled)
      .field("lightsOn", &C::lightsOn)
      .field("speed", &C::speed);
}

namespace {
constexpr float kMetresPerSecondToKmh = 3.6f;
}

// Collects the wheels afresh at each call, leaving out empty references. A wheel in both lists
// appears twice, which changes nothing for callers that only assign values.
std::vector<WheelCollider*> CraneCarrierBody::allWheels() const {
  std::vector<WheelCollider*> out;
  for (const auto* list : {&steeredWheels, &drivenWheels})
    for (const Ref<WheelCollider>& w : *list)
      if (w) out.push_back(w.get());
  return out;
}

void CraneCarrierBody::Update() {
  // The length of the velocity has no sign, so reversing counts towards topSpeed as well; 10 m/s
  // becomes 36.
  speed = body ? glm::length(body->velocity()) * kMetresPerSecondToKmh : 0.0f;
  if (driveEnabled)
    drive();
  else
    park();
  const Input& in = engine().require<Input>();
  // The key's down edge lasts one frame, so holding it toggles the lights once.
  if (in.getKeyDown(lightsKey)) setLights(!lightsOn);
  poseWheels();
  // Only the rise is capped, not the base: at speed 80 with 0.01 per unit and a cap of 0.5, the
  // pitch is basePitch + 0.5.
  if (engineSound) engineSound->pitch = basePitch + std::min(speed * pitchPerSpeed, maxPitchRise);
  if (speedText) speedText->text = std::to_string(int(speed));
}

// The wheels keep the last torque they were given, so it is replaced with the brake here.
void CraneCarrierBody::OnDisable() { park(); }

void CraneCarrierBody::drive() {
  const Input& in = engine().require<Input>();
  const float throttle = clamp(in.getAxis("Vertical"), -1.0f, 1.0f);
  const float steering = clamp(in.getAxis("Horizontal"), -1.0f, 1.0f);
  const bool braking = in.getKey(brakeKey);
  // At top speed or while braking the motor torque drops to 0, but steering still works.
  const float torque = (speed < topSpeed && !braking) ? throttle * motorTorque : 0.0f;
  for (const Ref<WheelCollider>& w : steeredWheels)
    if (w) w->steerAngle = steering * maxSteerAngle;
  for (WheelCollider* w : allWheels()) {
    // Steered wheels are powered and braked too, not just those in drivenWheels.
    w->motorTorque = torque;
    // With no throttle the carrier rolls to a stop rather than coasting away.
    w->brakeTorque = braking ? brakeTorque : (throttle == 0.0f ? brakeTorque * 0.1f : 0.0f);
  }
}

// Leaves the steering angle as it was.
void CraneCarrierBody::park() {
  for (WheelCollider* w : allWheels()) {
    w->motorTorque = 0;
    w->brakeTorque = brakeTorque;
  }
}

// The flag is stored even when no lights are assigned, since the next toggle starts from it.
void CraneCarrierBody::setLights(bool on) {
  lightsOn = on;
  for (const Ref<Light>& light : lights)
    if (light) light->setEnabled(on);
}

void CraneCarrierBody::poseWheels() {
  auto pose = [](const std::vector<Ref<WheelCollider>>& wheels,
                 const std::vector<Ref<GameObject>>& models) {
    // Wheels and models pair up by index, so both lists must keep the same order. An empty entry
    // skips only its own pair, and the longer list's extra entries are ignored.
    for (std::size_t i = 0; i < wheels.size() && i < models.size(); ++i) {
      if (!wheels[i] || !models[i]) continue;
      Vec3 position;
      Quat rotation;
      wheels[i]->GetWorldPose(position, rotation);
      models[i]->transform().setPositionAndRotation(position, rotation);
    }
  };
  pose(steeredWheels, steeredWheelModels);
  pose(drivenWheels, drivenWheelModels);
}

}  // namespace ws
