#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class HingeJoint;
class RotatingMechanicalPart;

// The dump truck's bed: a tilt 0 (down) .. 1 (fully tipped) handed to the bed's rotating
// part, moved at a fixed rate while the raise or lower button is held; also the cab lever,
// the tailgate's hinge and an engine flag for on-screen controls.
class truckdamper : public Component {
  WS_TYPE(truckdamper, Component)
  float dumpBedSpeed = 0.2f;
  Ref<RotatingMechanicalPart> dumpBed;
  Ref<GameObject> dumpBedLever;
  Ref<HingeJoint> tailgateJoint;
  float _dumpBedTilt = 0;
  float _dumpBedLeverAngle = 0;
  bool _tailgateLocked = true;
  bool kaldir = false;  // held: kaldirsistem / kaldirdur
  bool indir = false;   // held: indirsistem / indirdur
  // Held: the cab lever's own buttons, which move the bed through MoveDumpBed, so only with
  // the engine on.
  bool leverUp = false;    // MoveDumpBedUp / MoveDumpBedUpEnd
  bool leverDown = false;  // MoveDumpBedDown / MoveDumpBedDownEnd
  bool _isEngineOn = true;

  float DumpBedTilt() const { return _dumpBedTilt; }
  void SetDumpBedTilt(float tilt) { _dumpBedTilt = tilt; }
  bool IsEngineOn() const { return _isEngineOn; }
  void SetIsEngineOn(bool on) { _isEngineOn = on; }

  void Start() override;
  void Update() override;

  void kaldirmsistem();
  void indirmesistem();
  void MoveDumpBed(int dumpBedInput);
  void UpdateLevers(int dumpBedInput);
  void LockTailgate();
  void UnlockTailgate();
  void StartEngine();
  void StopEngine();

 private:
  void tiltBy(float delta);
};

}  // namespace ws
