/*
 * Drives a truck from player input: torque to the rear wheels, steering to the front ones, brakes,
 * lamps, engine pitch, wheel height, a speed readout and a search for a trailer overhead. Update
 * reads the axes first and then runs the steps in a fixed order. The steps share state through
 * fields, so some results count one frame later: braking decides whether backward input will mean
 * reverse in the next frame, and it reads lamps that the lighting step sets after it. Absent
 * wheels and lamps are skipped without a report.
 */
#include "vehicles/orvik_truck_controller.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/packages/crane_truck_kit/truck_trailer.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "machines/tint.h"
#include "vehicles/wheel_visual.h"

namespace ws {

// The blinker is started and stopped by the name registered here for its routine, so the strings
// have to change together.
WS_REFLECT(OrvikTruckController, t) {
  using C = OrvikTruckController;
  t.field("trucRig", &C::trucRig)
      .field("centerOfMass", &C::centerOfMass)
      .field("wheelColFL", &C::wheelColFL)
      .field("wheelColFR", &C::wheelColFR)
      .field("wheelColBL1", &C::wheelColBL1)
      .field("wheelColBL2", &C::wheelColBL2)
      .field("wheelColBR1", &C::wheelColBR1)
      .field("wheelColBR2", &C::wheelColBR2)
      .field("wheelFL", &C::wheelFL)
      .field("wheelFR", &C::wheelFR)
      .field("wheelBL1", &C::wheelBL1)
      .field("wheelBL2", &C::wheelBL2)
      .field("wheelBR1", &C::wheelBR1)
      .field("wheelBR2", &C::wheelBR2)
      .field("motor", &C::motor)
      .field("spotrMotor", &C::spotrMotor)
      .field("maxMotor", &C::maxMotor)
      .field("steer", &C::steer)
      .field("brace", &C::brace)
      .field("maxBrace", &C::maxBrace)
      .field("T", &C::T)
      .field("M", &C::M)
      .field("m_Vertical", &C::m_Vertical)
      .field("m_Horizontal", &C::m_Horizontal)
      .field("sportMotor", &C::sportMotor)
      .field("braceKeye", &C::braceKeye)
      .field("headlightsKey", &C::headlightsKey)
      .field("trunSignalKey", &C::trunSignalKey)
      .field("wheelUpKey", &C::wheelUpKey)
      .field("wheelDownKey", &C::wheelDownKey)
      .field("speedWheelUp", &C::speedWheelUp)
      .field("maxminWheelUp", &C::maxminWheelUp)
      .field("minWheelUp", &C::minWheelUp)
      .field("maxWheelUp", &C::maxWheelUp)
      .field("wheelUpSound", &C::wheelUpSound)
      .field("clip1", &C::clip1)
      .field("clip2", &C::clip2)
      .field("reversBL", &C::reversBL)
      .field("reversBR", &C::reversBR)
      .field("braceBL", &C::braceBL)
      .field("braceBR", &C::braceBR)
      .field("headlights", &C::headlights)
      .field("trunSignal", &C::trunSignal)
      .field("matLight", &C::matLight)
      .field("headlightsSound", &C::headlightsSound)
      .field("trunSignalSound", &C::trunSignalSound)
      .field("motorSound", &C::motorSound)
      .field("turnSignalIm", &C::turnSignalIm)
      .field("lightIm", &C::lightIm)
      .field("brakeIm", &C::brakeIm)
      .field("connectedImGreen", &C::connectedImGreen)
      .field("speedTruck", &C::speedTruck)
      .field("rayTruck", &C::rayTruck)
      .field("trailerScript", &C::trailerScript)
      .field("spotrMotor_Bool", &C::spotrMotor_Bool)
      .field("revers_Bool", &C::revers_Bool)
      .field("checkRevers_int", &C::checkRevers_int)
      .field("wheelUpTruck_Bool", &C::wheelUpTruck_Bool)
      .field("trunSignal_Bool", &C::trunSignal_Bool)
      .field("headlightsKey_Bool", &C::headlightsKey_Bool)
      .field("bracKeye_Bool", &C::bracKeye_Bool)
      .field("maxEngineRPM", &C::maxEngineRPM)
      .field("minEngineRPM", &C::minEngineRPM)
      .field("gearShiftRate", &C::gearShiftRate)
      .field("currentGear", &C::currentGear)
      .field("engineRPM", &C::engineRPM)
      .method("UpdateWheelPoses", &C::UpdateWheelPoses)
      .method("Steer", &C::Steer)
      .method("Brace", &C::Brace)
      .method("Light", &C::Light)
      .method("SoundEngine", &C::SoundEngine)
      .method("WheelUpTruck", &C::WheelUpTruck)
      .routine("TrunSignalIE", &C::TrunSignalIE);
}

namespace {

constexpr Color kWhite{1, 1, 1, 245 / 255.0f};
constexpr Color kGreen{72 / 255.0f, 1, 76 / 255.0f, 245 / 255.0f};
constexpr Color kRed{1, 64 / 255.0f, 64 / 255.0f, 245 / 255.0f};
// A single bit, so the upward probe tests layer 10 alone.
constexpr int kHitchLayerMask = 1 << 10;
constexpr float kBlinkHalfPeriod = 0.3f;

void setLight(const Ref<ws::Light>& light, bool on) {
  if (light) light->setEnabled(on);
}

bool lit(const Ref<ws::Light>& light) { return light && light->enabled(); }

void show(const Ref<Image>& image, bool shown) {
  if (image) image->setEnabled(shown);
}

}  // namespace

// Empty references are left out, so callers can use every pointer without a check; the list is
// built anew on each call.
std::vector<WheelCollider*> OrvikTruckController::allWheels() const {
  std::vector<WheelCollider*> out;
  for (const auto* w :
       {&wheelColFL, &wheelColFR, &wheelColBL1, &wheelColBL2, &wheelColBR1, &wheelColBR2})
    if (*w) out.push_back(w->get());
  return out;
}

std::vector<WheelCollider*> OrvikTruckController::rearWheels() const {
  std::vector<WheelCollider*> out;
  for (const auto* w : {&wheelColBL1, &wheelColBL2, &wheelColBR1, &wheelColBR2})
    if (*w) out.push_back(w->get());
  return out;
}

float OrvikTruckController::rpmOf(const Ref<WheelCollider>& wheel) const {
  return wheel ? wheel->rpm() : 0.0f;
}

void OrvikTruckController::setLights(const std::vector<Ref<ws::Light>>& lights, bool on) {
  for (const auto& l : lights) setLight(l, on);
}

AudioSource* OrvikTruckController::engineSound() const { return motorSound.get(); }
RigidBody* OrvikTruckController::body() const { return trucRig.get(); }

void OrvikTruckController::Start() {
  // A body without a centre marker is accepted and keeps its own centre of mass; only an absent
  // body is reported.
  if (trucRig && centerOfMass)
    trucRig->setCenterOfMass(centerOfMass->transform().localPosition());
  else if (!trucRig)
    reportMissing("trucRig");
  // Turns the glow off whatever state the material came with; the headlights key switches the same
  // keyword later.
  if (matLight) matLight->disableKeyword("_EMISSION");
}

void OrvikTruckController::Update() {
  const Input& input = engine().require<Input>();
  // Both axes are read before any step, so motor, steering, brakes and lamps all act on the same
  // values within a frame.
  m_Vertical = input.getAxis("Vertical");
  m_Horizontal = input.getAxis("Horizontal");
  UpdateWheelPoses();
  Motor();
  Steer();
  Brace();
  Light();
  SoundEngine();
  LiftKeys();
  ShowSpeed();
  ProbeTrailer();
}

void OrvikTruckController::UpdateWheelPoses() {
  UpdateWheel(wheelColFL.get(), wheelFL.get());
  UpdateWheel(wheelColFR.get(), wheelFR.get());
  UpdateWheel(wheelColBL1.get(), wheelBL1.get());
  UpdateWheel(wheelColBL2.get(), wheelBL2.get());
  UpdateWheel(wheelColBR1.get(), wheelBR1.get());
  UpdateWheel(wheelColBR2.get(), wheelBR2.get());
}

void OrvikTruckController::UpdateWheel(WheelCollider* collider, GameObject* wheel) {
  if (collider && wheel) WheelVisual::place(*collider, *wheel);
}

void OrvikTruckController::Motor() {
  // The flag is true while the sport key is up, which selects motor; holding the key selects
  // spotrMotor. The key is read at the end of this method, so the change counts from the next
  // frame.
  const float torque = m_Vertical * (spotrMotor_Bool ? motor : spotrMotor);
  for (WheelCollider* w : rearWheels()) w->motorTorque = torque;
  if (wheelColFL) wheelColFL->motorTorque = 0;
  if (wheelColFR) wheelColFR->motorTorque = 0;
  if (trucRig) {
    const Vec3 v = trucRig->velocity();
    const float speed = glm::length(v);
    // maxMotor limits speed here, not torque. Scaling the whole vector keeps its direction: a
    // speed of 25 with a limit of 20 is multiplied by 0.8.
    if (speed > maxMotor) trucRig->setVelocity(v * (maxMotor / speed));
  }
  const Input& input = engine().require<Input>();
  if (input.getKeyDown(sportMotor)) spotrMotor_Bool = false;
  if (input.getKeyUp(sportMotor)) spotrMotor_Bool = true;
}

void OrvikTruckController::Steer() {
  if (wheelColFL) wheelColFL->steerAngle = steer * m_Horizontal;
  if (wheelColFR) wheelColFR->steerAngle = steer * m_Horizontal;
}

void OrvikTruckController::Brace() {
  // 1. Service brake while still rolling forward, else nothing unless the hand brake holds.
  if (m_Vertical < 0 && !revers_Bool) {
    // The front wheels get the full torque and the rear ones less: brace 900 at full backward
    // input gives 900 in front and 500 behind.
    const float front = brace * std::abs(m_Vertical);
    if (wheelColFL) wheelColFL->brakeTorque = front;
    if (wheelColFR) wheelColFR->brakeTorque = front;
    for (WheelCollider* w : rearWheels()) w->brakeTorque = front / 1.8f;
  } else if (bracKeye_Bool) {
    // bracKeye_Bool is true while the hand brake is off. Clearing the torque each frame ends the
    // braking of earlier frames; with the hand brake on, its torque has to survive this step.
    for (WheelCollider* w : allWheels()) w->brakeTorque = 0;
  }
  // 2. Holding and drag brakes when no throttle is given.
  if (!lit(braceBL) && m_Vertical == 0) {
    const float rpm = rpmOf(wheelColFL);
    // Rolling backwards gives a negative rpm, so it gets the holding torque T as well, and so does
    // an absent wheel, which reads 0. From 0.5 to 6 rpm the torque left by step 1 stays.
    if (rpm < 0.5f)
      for (WheelCollider* w : rearWheels()) w->brakeTorque = T;
    else if (rpm > 6)
      for (WheelCollider* w : rearWheels()) w->brakeTorque = M;
  }
  // 3. Nearly still with backward input: from the next frame on it reverses.
  revers_Bool = m_Vertical <= 0 && rpmOf(wheelColBR2) < 5;
  // 4. Hand brake.
  const Input& input = engine().require<Input>();
  // Comes last so that maxBrace replaces what the steps above set in this frame. On later frames
  // the false flag keeps step 1 from clearing it, and a lit lamp keeps step 2 from replacing it.
  if (input.getKeyDown(braceKeye)) {
    for (WheelCollider* w : allWheels()) w->brakeTorque = maxBrace;
    setLight(braceBL, true);
    setLight(braceBR, true);
    tint(brakeIm, kRed);
    bracKeye_Bool = false;
  }
  if (input.getKeyUp(braceKeye)) {
    // Only the rear wheels are freed at once; the front ones are cleared by step 1 on a later
    // frame, now that the flag is true again.
    for (WheelCollider* w : rearWheels()) w->brakeTorque = 0;
    setLight(braceBL, false);
    setLight(braceBR, false);
    tint(brakeIm, kWhite);
    bracKeye_Bool = true;
  }
}

void OrvikTruckController::Light() {
  // The cast drops the fraction, so creeping at -0.9 rpm counts as 0 and does not light the
  // reverse lamps.
  checkRevers_int = static_cast<int>(rpmOf(wheelColFL));
  if (checkRevers_int < 0 && m_Vertical <= 0) {
    setLight(reversBL, true);
    setLight(reversBR, true);
  } else if (checkRevers_int >= 0) {
    // Rolling backwards with forward throttle matches neither branch, so the lamps keep their
    // state until the wheel reaches 0.
    setLight(reversBL, false);
    setLight(reversBR, false);
  }
  if (m_Vertical < 0 && checkRevers_int != 0) {
    // Backward input brakes while the wheel still turns forward, and drives once it turns
    // backward, when the brake lamps go out.
    const bool braking = checkRevers_int >= 1;
    setLight(braceBL, braking);
    setLight(braceBR, braking);
  }
  const Input& input = engine().require<Input>();
  if (input.getKeyDown(headlightsKey)) {
    // The flag holds what the next press will do, not the present state, which is why it is
    // inverted at the end.
    const bool on = headlightsKey_Bool;
    setLights(headlights, on);
    tint(lightIm, on ? kGreen : kWhite);
    if (matLight) {
      if (on)
        matLight->enableKeyword("_EMISSION");
      else
        matLight->disableKeyword("_EMISSION");
    }
    if (headlightsSound) headlightsSound->play();
    headlightsKey_Bool = !on;
  }
  if (input.getKeyDown(trunSignalKey)) {
    if (trunSignal_Bool) {
      // Here too true means that the next press starts the signal. Starting by name lets the other
      // branch stop the same routine.
      startRoutine("TrunSignalIE");
      if (trunSignalSound) trunSignalSound->play();
      trunSignal_Bool = false;
    } else {
      stopRoutine("TrunSignalIE");
      if (trunSignalSound) trunSignalSound->stop();
      tint(turnSignalIm, kWhite);
      // The routine can be stopped in its lit half, so lamps and icon are put out here rather than
      // left to it.
      setLights(trunSignal, false);
      trunSignal_Bool = true;
    }
  }
}

Routine OrvikTruckController::TrunSignalIE() {
  // The first flash comes 0.3 s after the key press; from then on a full cycle takes 0.6 s.
  co_await WaitForSeconds{kBlinkHalfPeriod};
  // Has no exit of its own and runs until stopRoutine ends it.
  for (;;) {
    setLights(trunSignal, true);
    tint(turnSignalIm, kGreen);
    co_await WaitForSeconds{kBlinkHalfPeriod};
    setLights(trunSignal, false);
    tint(turnSignalIm, kWhite);
    co_await WaitForSeconds{kBlinkHalfPeriod};
  }
}

void OrvikTruckController::SoundEngine() {
  const float wheelRpm = std::abs(rpmOf(wheelColFL) + rpmOf(wheelColBR1));
  // Sums one front and one rear wheel, without averaging. With limits 1000 and 3000, gearShiftRate
  // 10 and a sum of 200, gear 0 gives 3000 and gear 1 gives 1500.
  engineRPM = clamp((minEngineRPM + gearShiftRate * wheelRpm) / float(currentGear + 1),
                    minEngineRPM, maxEngineRPM);
  // The pitch target lies between 1 and 2. With limits 1000 and 3000, idling gives about 1.11 and
  // top rpm about 1.61.
  const float target =
      1 + clamp01((engineRPM + minEngineRPM / -1.82f) / (minEngineRPM + maxEngineRPM));
  if (motorSound)
    motorSound->pitch += clamp01(5 * engine().time().deltaTime) * (target - motorSound->pitch);
}

void OrvikTruckController::LiftKeys() {
  const Input& input = engine().require<Input>();
  // The up key is checked against the minimum because raising the body means lowering the wheel
  // mounts. It also wins when both keys are held.
  if (input.getKey(wheelUpKey) && maxminWheelUp > minWheelUp) {
    wheelUpTruck_Bool = true;
    WheelUpTruck();
  } else if (input.getKey(wheelDownKey) && maxminWheelUp < maxWheelUp) {
    wheelUpTruck_Bool = false;
    WheelUpTruck();
  } else if (input.getKeyUp(wheelUpKey) || input.getKeyUp(wheelDownKey)) {
    if (wheelUpSound) {
      wheelUpSound->stop();
      wheelUpSound->playOneShot(clip2, 1);
    }
  }
  // Runs on the press only, so the clip is not restarted on each frame of a held key.
  if (wheelUpSound && (input.getKeyDown(wheelUpKey) || input.getKeyDown(wheelDownKey))) {
    wheelUpSound->setClip(clip1);
    wheelUpSound->play();
  }
  if (wheelUpSound && (maxminWheelUp == minWheelUp || maxminWheelUp == maxWheelUp))
    wheelUpSound->stop();
  // A step can overshoot its limit; clamping puts the tracked height exactly on it, so the
  // equality test above stops the sound on the next frame.
  maxminWheelUp = clamp(maxminWheelUp, minWheelUp, maxWheelUp);
}

// Lowering the mounts pushes the wheels down, so the body rises on them.
void OrvikTruckController::WheelUpTruck() {
  const float step = speedWheelUp * engine().time().deltaTime * (wheelUpTruck_Bool ? -1 : 1);
  for (WheelCollider* w : allWheels()) {
    // Every mount moves by the same step, which keeps their height differences. The tracked height
    // is the last wheel's, so the limits hold for all only if the mounts start level.
    w->center.y += step;
    maxminWheelUp = w->center.y;
  }
}

void OrvikTruckController::ShowSpeed() {
  if (!speedTruck || !trucRig) return;
  // Converts metres per second to km/h and drops the fraction: 5.5 gives 19.8, shown as 19.
  const int kmh = static_cast<int>(glm::length(trucRig->velocity()) * 3.6f);
  speedTruck->text = std::to_string(kmh);
}

void OrvikTruckController::ProbeTrailer() {
  if (!rayTruck) return;
  RaycastHit hit;
  // Looks one unit along the world's up axis, even when the truck leans.
  const bool found = Physics::raycast(engine(), rayTruck->transform().position(), Vec3(0, 1, 0),
                                      1.0f, kHitchLayerMask, hit);
  if (found) {
    // The trailer component is expected on the parent of the object that was hit. Without one,
    // inReach stays null and every free trailer on the list is disabled below.
    GameObject* parent = hit.collider ? hit.collider->gameObject().parent() : nullptr;
    TruckTrailer* inReach = parent ? parent->getComponent<TruckTrailer>() : nullptr;
    if (inReach) inReach->setEnabled(true);
    // Only the trailer whose hitch is over the coupling may couple: another free trailer on
    // the list is out of reach, and its key would otherwise couple it from across the yard.
    for (const auto& trailer : trailerScript)
      if (trailer && trailer.get() != inReach && trailer->free) trailer->setEnabled(false);
    for (const auto& trailer : trailerScript) {
      // Later entries overrule earlier ones, so the icon ends up as the last free and enabled, or
      // coupled, trailer sets it.
      if (!trailer) continue;
      if (trailer->free && trailer->enabled()) show(connectedImGreen, true);
      if (trailer->coupled()) show(connectedImGreen, false);
    }
  } else {
    // With nothing overhead only free trailers are disabled; one that is not free keeps its state,
    // so driving on does not switch it off.
    for (const auto& trailer : trailerScript)
      if (trailer && trailer->free) trailer->setEnabled(false);
    show(connectedImGreen, false);
  }
}

}  // namespace ws
