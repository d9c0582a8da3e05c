/*
 * Tilts the dump bed from held buttons and turns the cab lever to match. The reflected holds set
 * four flags, which Update turns into tilt steps, and each step goes through tiltBy, which clamps
 * the stored tilt and hands it to the bed part. The bed buttons work whatever the engine flag
 * says, while MoveDumpBed and UpdateLevers need it on. The tailgate is separate and works through
 * its hinge limits.
 */
#include "machines/truckdamper.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/heavy_machinery/rotating_mechanical_part.h"
#include "engine/physics/hinge_joint.h"

namespace ws {

WS_REFLECT(truckdamper, t) {
  using C = truckdamper;
  t.field("dumpBedSpeed", &C::dumpBedSpeed)
      .field("dumpBed", &C::dumpBed)
      .field("dumpBedLever", &C::dumpBedLever)
      .field("tailgateJoint", &C::tailgateJoint)
      .field("_dumpBedTilt", &C::_dumpBedTilt)
      .field("_dumpBedLeverAngle", &C::_dumpBedLeverAngle)
      .field("_tailgateLocked", &C::_tailgateLocked)
      .field("kaldir", &C::kaldir)
      .field("indir", &C::indir)
      .field("leverUp", &C::leverUp)
      .field("leverDown", &C::leverDown)
      .field("_isEngineOn", &C::_isEngineOn)
      .property("DumpBedTilt", &C::DumpBedTilt, &C::SetDumpBedTilt)
      .property("IsEngineOn", &C::IsEngineOn, &C::SetIsEngineOn)
      .hold("kaldirsistem", "kaldirdur", &C::kaldir)
      .hold("indirsistem", "indirdur", &C::indir)
      .hold("MoveDumpBedUp", "MoveDumpBedUpEnd", &C::leverUp)
      .hold("MoveDumpBedDown", "MoveDumpBedDownEnd", &C::leverDown)
      .method("kaldirmsistem", &C::kaldirmsistem)
      .method("indirmesistem", &C::indirmesistem)
      .method("MoveDumpBed", &C::MoveDumpBed)
      .method("UpdateLevers", &C::UpdateLevers)
      .method("LockTailgate", &C::LockTailgate)
      .method("UnlockTailgate", &C::UnlockTailgate)
      .method("StartEngine", &C::StartEngine)
      .method("StopEngine", &C::StopEngine);
}

namespace {
constexpr float kLeverThrow = -15;        // degrees at full input
constexpr float kLeverSpeed = 80;         // degrees per second
constexpr float kTailgateOpenAngle = 90;  // degrees
}  // namespace

void truckdamper::Start() {
  // Starts from the bed's current input, so the first step does not make it jump.
  if (dumpBed) _dumpBedTilt = dumpBed->MovementInput();
  // Direction comes from the sign of each step, so a negative speed from the scene would swap
  // raise and lower.
  dumpBedSpeed = std::abs(dumpBedSpeed);
}

void truckdamper::Update() {
  if (kaldir) {
    log().info("calisiyor");
    kaldirmsistem();
  }
  if (indir) indirmesistem();
  // Both lever buttons held give 0, and the bed is not moved by them.
  const int lever = int(leverUp) - int(leverDown);
  if (lever != 0) MoveDumpBed(lever);
  // The cab lever shows what the bed buttons ask for, and springs back when they are let go.
  const int asked = int(kaldir || leverUp) - int(indir || leverDown);
  UpdateLevers(asked);
}

void truckdamper::kaldirmsistem() { tiltBy(engine().time().deltaTime * dumpBedSpeed); }
void truckdamper::indirmesistem() { tiltBy(-engine().time().deltaTime * dumpBedSpeed); }

void truckdamper::tiltBy(float delta) {
  // At speed 0.2 a full tip from 0 to 1 takes 5 seconds. The stored tilt changes even when no bed
  // part is set.
  _dumpBedTilt = clamp01(_dumpBedTilt + delta);
  if (dumpBed)
    dumpBed->SetMovementInput(_dumpBedTilt);
  else
    reportMissing("dumpBed");
}

void truckdamper::MoveDumpBed(int dumpBedInput) {
  // With the engine off or no bed set, the call ends silently and the stored tilt stays.
  if (!_isEngineOn || !dumpBed) return;
  tiltBy(engine().time().deltaTime * dumpBedInput * dumpBedSpeed);
}

void truckdamper::UpdateLevers(int dumpBedInput) {
  if (!_isEngineOn) return;
  // Raising aims for -15 degrees, lowering for 15, and no input for 0. At 80 degrees per second
  // the throw takes about 0.19 seconds. With the engine off the lever stays where it was.
  _dumpBedLeverAngle = moveTowards(_dumpBedLeverAngle, dumpBedInput * kLeverThrow,
                                   kLeverSpeed * engine().time().deltaTime);
  if (dumpBedLever)
    dumpBedLever->transform().setLocalRotation(fromEuler(Vec3(_dumpBedLeverAngle, 0, 0)));
}

void truckdamper::LockTailgate() {
  _tailgateLocked = true;
  if (!tailgateJoint) return reportMissing("tailgateJoint");
  // Equal limits of 0 leave the hinge no room to turn.
  tailgateJoint->limits.set(&JointLimits::min, 0);
  tailgateJoint->limits.set(&JointLimits::max, 0);
}

void truckdamper::UnlockTailgate() {
  _tailgateLocked = false;
  if (!tailgateJoint) return reportMissing("tailgateJoint");
  // Only the upper limit moves; the lower one keeps its value.
  tailgateJoint->limits.set(&JointLimits::max, kTailgateOpenAngle);
}

void truckdamper::StartEngine() { _isEngineOn = true; }
void truckdamper::StopEngine() { _isEngineOn = false; }

}  // namespace ws
