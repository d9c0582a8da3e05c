/*
 * Hangs a trailer on a truck and lets it go again by rewriting one configurable joint, which
 * serves both states. The coupling key goes through ToggleCoupling, and the joint's connected body
 * decides which way the toggle turns. Couple sets the anchors and limits, then the body, and
 * releases the wheel brakes; holdFree undoes the tie and brakes the wheels, both at start and on
 * uncoupling.
 */
#include "engine/packages/crane_truck_kit/truck_trailer.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/ui/image.h"

namespace ws {

WS_REFLECT(TruckTrailer, t) {
  t.field("truckBody", &TruckTrailer::truckBody)
      .field("hitch", &TruckTrailer::hitch)
      .field("couplingKey", &TruckTrailer::couplingKey)
      .field("connectedIcon", &TruckTrailer::connectedIcon)
      .field("wheels", &TruckTrailer::wheels)
      .field("parkingBrake", &TruckTrailer::parkingBrake)
      .field("free", &TruckTrailer::free)
      .field("maxSwing", &TruckTrailer::maxSwing)
      .field("maxRoll", &TruckTrailer::maxRoll)
      .method("Couple", &TruckTrailer::Couple)
      .method("Uncouple", &TruckTrailer::Uncouple)
      .method("ToggleCoupling", &TruckTrailer::ToggleCoupling);
}

ConfigurableJoint* TruckTrailer::joint() const { return getComponent<ConfigurableJoint>(); }

// Asks the joint and not the `free` field: a missing joint, or one without a connected body,
// counts as uncoupled.
bool TruckTrailer::coupled() const {
  ConfigurableJoint* j = joint();
  return j && j->connectedBody.get();
}

void TruckTrailer::Start() {
  // With `free` off, the joint and brakes stay as the scene set them.
  if (free) holdFree();
}

void TruckTrailer::Update() {
  if (engine().require<Input>().getKeyDown(couplingKey)) ToggleCoupling();
}

void TruckTrailer::ToggleCoupling() {
  if (coupled())
    Uncouple();
  else
    Couple();
}

void TruckTrailer::Couple() {
  if (!truckBody) return reportMissing("truckBody");
  ConfigurableJoint* j = joint();
  // A joint added here stays on the object, so later couplings reuse it.
  if (!j) j = gameObject().addComponent<ConfigurableJoint>();
  // The hitch stays where it stands on the truck: no snap, no jolt.
  const Vec3 hitchWorld = hitch ? hitch->transform().position() : transform().position();
  j->autoConfigureConnectedAnchor = false;
  // One world point is written in both local spaces, so the two anchors coincide when the axes
  // lock.
  j->anchor = transform().inverseTransformPoint(hitchWorld);
  j->connectedAnchor = truckBody->transform().inverseTransformPoint(hitchWorld);
  j->xMotion = j->yMotion = j->zMotion = ConfigurableJointMotion::Locked;
  // Free to pitch over crests; it swings behind the truck short of folding into it and
  // rolls only a little, as a drawbar lets it.
  j->axis = Vec3(1, 0, 0);
  // With the joint's axis on local X, angular X is the pitch; the swing limit therefore goes on Y
  // and the roll limit on Z.
  j->angularXMotion = ConfigurableJointMotion::Free;
  j->angularYMotion = ConfigurableJointMotion::Limited;
  j->angularYLimit.set(&SoftJointLimit::limit, maxSwing);
  j->angularZMotion = ConfigurableJointMotion::Limited;
  j->angularZLimit.set(&SoftJointLimit::limit, maxRoll);
  j->connectedBody = truckBody.get();
  free = false;
  for (const auto& w : wheels)
    if (w) w->brakeTorque = 0;
  // A resting body may be asleep and would not react to the changed joint and brakes.
  if (auto* body = getComponent<RigidBody>()) body->wakeUp();
  if (connectedIcon) connectedIcon->setEnabled(false);
  log().info("Trailer coupled");
}

void TruckTrailer::Uncouple() {
  holdFree();
  if (connectedIcon) connectedIcon->setEnabled(true);
  log().info("Trailer uncoupled");
}

// Without a connected body the joint ties to the world, so every axis is let go.
void TruckTrailer::holdFree() {
  free = true;
  if (ConfigurableJoint* j = joint()) {
    j->connectedBody = nullptr;
    j->xMotion = j->yMotion = j->zMotion = ConfigurableJointMotion::Free;
    j->angularXMotion = j->angularYMotion = j->angularZMotion = ConfigurableJointMotion::Free;
  }
  for (const auto& w : wheels)
    if (w) w->brakeTorque = parkingBrake;
}

}  // namespace ws
