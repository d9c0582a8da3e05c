/*
 * Runs the hook block through its two states, stowed on the crane or hanging from the boom tip on
 * a joint that is built on release and destroyed on stowing. While the hook is out, the frame
 * update turns keys, held buttons and the joystick into a cable length, an anchor height and a
 * turn request, and casts rays down for the ground mark and a load in reach. The physics step then
 * copies length and anchor to the joint and drives the load's hinge motor. The two halves meet
 * only in member fields, so a change made in a frame reaches the physics at the next step. The
 * load is known by its name, which is frozen while something hangs on the hook.
 */
#include "crane/orvik_compact_hook.h"

#include "crane/menu_scene_sym.h"
#include "crane/orvik_compact_crane.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/physics/configurable_joint.h"
#include "engine/physics/constant_force.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "machines/joystick_flags.h"

namespace ws {

// The hold entries tie two names to one bool, and Update moves the cable on the frames where that
// bool is true.
WS_REFLECT(OrvikCompactHook, t) {
  using C = OrvikCompactHook;
  t.field("rigArrow", &C::rigArrow)
      .field("onHook", &C::onHook)
      .field("upHookKey", &C::upHookKey)
      .field("downHookKey", &C::downHookKey)
      .field("abHookKey", &C::abHookKey)
      .field("speedHook", &C::speedHook)
      .field("startPointHook", &C::startPointHook)
      .field("pointLineHook", &C::pointLineHook)
      .field("rotLeft", &C::rotLeft)
      .field("rotRight", &C::rotRight)
      .field("abKey", &C::abKey)
      .field("speedRot", &C::speedRot)
      .field("targetVelosityPlatform", &C::targetVelosityPlatform)
      .field("rotCable2", &C::rotCable2)
      .field("speedRotCable", &C::speedRotCable)
      .field("decalPoint", &C::decalPoint)
      .field("connectedIm", &C::connectedIm)
      .field("g1", &C::g1)
      .field("butonbahla", &C::butonbahla)
      .field("onHook_Bool", &C::onHook_Bool)
      .field("blockRay_Bool", &C::blockRay_Bool)
      .field("limitHookG", &C::limitHookG)
      .field("hookOnCollision", &C::hookOnCollision)
      .field("anchorHook", &C::anchorHook)
      .field("motorRot", &C::motorRot)
      .field("rotPlatformBool", &C::rotPlatformBool)
      .field("hitSupportPlatform", &C::hitSupportPlatform)
      .field("nameSupportPaltform", &C::nameSupportPaltform)
      .field("nameSupportPaltform_Bool", &C::nameSupportPaltform_Bool)
      .field("ipuzat", &C::ipuzat)
      .field("ipkisalt", &C::ipkisalt)
      .method("OnHook", &C::OnHook)
      .method("sistemac", &C::sistemac)
      .method("UpDownHook", &C::UpDownHook)
      .method("kod_uzat", &C::kod_uzat)
      .method("kod_kisalt", &C::kod_kisalt)
      .method("bagla", &C::bagla)
      .method("coz", &C::coz)
      .hold("butonipuzat", "butonipuzatdur", &C::ipuzat)
      .hold("butonipksalt", "butonipksaltdur", &C::ipkisalt);
}

namespace {
constexpr float kHookMass = 20;
constexpr float kHookDrag = 1.1f;
const Vec3 kHookWeight(0, -0.01f, 0);  // keeps a slack rope from floating
const Vec3 kReleaseAnchor(0, 10.39f, 0);
const Vec3 kTipAnchor(0, -0.5f, 0.06f);
constexpr float kAnchorStart = 2.39f;
constexpr float kAnchorEnd = 1.33f;
constexpr float kAnchorCreep = 0.6f;  // units per second once the boom is up
// Every layer but 8, so the ground ray passes through a hanging load and the mark lands on what
// lies beneath it.
constexpr int kAllButHangingLoad = ~(1 << 8);
// Layer 12 alone: the reach ray sees loads that can be picked up and nothing else.
constexpr int kFreeLoads = 1 << 12;
constexpr float kGroundProbe = 1000;
constexpr float kLoadReach = 3.6f;
const Vec3 kDown(0, -1, 0);
const Vec3 kRight(1, 0, 0);
}  // namespace

void OrvikCompactHook::Start() {
  crane_ = gameObject().getComponentInParent<OrvikCompactCrane>();
  // Without a crane the hook key and the cable keys do nothing, as their paths test crane_ first.
  if (!crane_) reportMissing("crane (OrvikCompactCrane above the hook)");
}

// Looked up on each call because release() adds the joint and stow() destroys it; null while the
// hook is stowed.
ConfigurableJoint* OrvikCompactHook::joint() const { return getComponent<ConfigurableJoint>(); }

// A missing g1 counts as not being in crane mode, which keeps the cable keys and the load motor
// from starting.
bool OrvikCompactHook::craneMode() const { return g1 && g1->craneMode(); }

// Releasing needs just a powered crane, while stowing also needs the travel position, since stow()
// puts the hook straight back at its start point.
void OrvikCompactHook::OnHook() {
  if (!crane_ || !crane_->onCraneCom_Bool) return;
  if (onHook_Bool)
    release();
  else if (crane_->inTravelPosition())
    stow();
}

void OrvikCompactHook::release() {
  GameObject& hook = gameObject();
  // The body comes first because the force and the joint both act through it.
  auto* body = hook.addComponent<RigidBody>();
  hook.addComponent<ConstantForce>()->force = kHookWeight;
  auto* rope = hook.addComponent<ConfigurableJoint>();
  body->mass = kHookMass;
  body->drag = kHookDrag;
  // Limited along its own up axis only, turning freely about X and Z: the tip stays on the
  // hook's axis, so the hook swings under the tip as on a rope.
  rope->xMotion = ConfigurableJointMotion::Locked;
  // The limit is the cable length. limitHookG is not reset by stowing, so a released hook hangs at
  // the length last set.
  rope->yMotion = ConfigurableJointMotion::Limited;
  rope->zMotion = ConfigurableJointMotion::Locked;
  rope->angularYMotion = ConfigurableJointMotion::Locked;
  rope->connectedBody = rigArrow;
  // Off, so that the connected anchor set below is kept instead of being worked out from the
  // current pose.
  rope->autoConfigureConnectedAnchor = false;
  rope->anchor = kReleaseAnchor;
  rope->connectedAnchor = kTipAnchor;
  rope->linearLimit.set(&SoftJointLimit::limit, limitHookG);
  // FixedUpdate overwrites the joint's anchor with this height, so the release anchor of 10.39
  // holds only until the next physics step.
  anchorHook = kAnchorStart;
  if (decalPoint) decalPoint->setActive(true);
  onHook_Bool = false;
}

void OrvikCompactHook::stow() {
  GameObject& hook = gameObject();
  // Taken apart in the reverse order, with the body last, as the force and the joint depend on it.
  // Immediate destruction means the hook has no body left when it is moved below.
  if (auto* force = hook.getComponent<ConstantForce>()) engine().destroyImmediate(force);
  if (auto* rope = joint()) engine().destroyImmediate(rope);
  if (auto* body = hook.getComponent<RigidBody>()) engine().destroyImmediate(body);
  if (startPointHook) {
    hook.transform().setPosition(startPointHook->transform().position());
    hook.transform().setLocalRotation(startPointHook->transform().localRotation());
  }
  if (decalPoint) decalPoint->setActive(false);
  onHook_Bool = true;
  hookOnCollision = true;
}

void OrvikCompactHook::Update() {
  const Input& in = engine().require<Input>();
  if (in.getKeyDown(onHook) && crane_ && crane_->onCraneCom_Bool) OnHook();
  if (onHook_Bool) return;
  // Must run before the button steps: with no cable key held it clears the crane's rotCable2_Bool,
  // which kod_uzat and kod_kisalt then set again if they move the cable.
  UpDownHook();
  // Once the boom has been raised the anchor sinks from 2.39 to about 1.33, which takes some 1.8 s
  // at 0.6 per second. The test precedes the subtraction, so the last step may end slightly below
  // 1.33.
  if (anchorHook > kAnchorEnd && crane_ && crane_->arrowUp_Float != 0.0f)
    anchorHook -= kAnchorCreep * engine().time().deltaTime;
  if (blockRay_Bool) {
    probe();
    if (ipuzat) kod_uzat();
    if (ipkisalt) kod_kisalt();
    const float cable = Joystick::horizontalOf(engine(), "vincyan");
    flagsFromAxis(cable, ipuzat, ipkisalt);
  }
  loadTurnKeys();
}

void OrvikCompactHook::probe() {
  if (!pointLineHook) return reportMissing("pointLineHook");
  const Vec3 origin = pointLineHook->transform().position();
  RaycastHit ground;
  if (Physics::raycast(engine(), origin, kDown, kGroundProbe, kAllButHangingLoad, ground) &&
      decalPoint) {
    // Lifted 0.01 along the normal so the mark does not flicker against the surface it lies on.
    decalPoint->transform().setPosition(ground.point + ground.normal * 0.01f);
    decalPoint->transform().setRotation(lookRotation(-ground.normal, Vec3(0, 0, 1)));
  }
  const bool hit =
      Physics::raycast(engine(), origin, kDown, kLoadReach, kFreeLoads, hitSupportPlatform);
  // Cleared on a miss so that no earlier load lingers in the field.
  if (!hit) hitSupportPlatform = RaycastHit{};
  // While a load hangs the flag is false and the name stays put, because hookedLoad() still needs
  // it to find that load.
  if (nameSupportPaltform_Bool)
    nameSupportPaltform =
        hit && hitSupportPlatform.gameObject ? hitSupportPlatform.gameObject->name : std::string();
  const bool showReach = hit && !pointLineHook->getComponent<LineRenderer>();
  if (hit && !showReach) return;  // a load hangs: the icons stay as the hitch left them
  if (connectedIm) connectedIm->setEnabled(showReach);
  if (butonbahla) butonbahla->setActive(showReach);
}

void OrvikCompactHook::loadTurnKeys() {
  const Input& in = engine().require<Input>();
  const bool named = !nameSupportPaltform.empty();
  // The request latches: it stays set until a key is let go, and FixedUpdate reads it in the
  // meantime. Left wins if both turn keys are held.
  if (in.getKey(rotLeft) && in.getKey(abKey) && named) {
    rotPlatformBool = true;
    motorRot = targetVelosityPlatform;
  } else if (in.getKey(rotRight) && in.getKey(abKey) && named) {
    rotPlatformBool = true;
    motorRot = -targetVelosityPlatform;
  } else if (in.getKeyUp(rotLeft) || in.getKeyUp(rotRight) || (in.getKeyUp(abKey) && named)) {
    rotPlatformBool = false;
  }
}

void OrvikCompactHook::payOut() {
  limitHookG += speedHook * engine().time().deltaTime;
  if (rotCable2)
    rotCable2->transform().rotate(kRight, speedRotCable * engine().time().deltaTime, Space::Self);
}

void OrvikCompactHook::haulIn() {
  limitHookG -= speedHook * engine().time().deltaTime;
  if (rotCable2)
    rotCable2->transform().rotate(kRight, -speedRotCable * engine().time().deltaTime, Space::Self);
}

void OrvikCompactHook::cableMoved() {
  if (!rotCable2) return;
  // The crane is reached through the drum's parents, so without rotCable2 there is neither the
  // flag nor the pitch rise.
  if (auto* crane = rotCable2->getComponentInParent<OrvikCompactCrane>()) {
    crane->rotCable2_Bool = true;
    crane->SoundPitchCrane();
  }
}

void OrvikCompactHook::UpDownHook() {
  if (!crane_ || !crane_->onCraneCom_Bool || !craneMode()) return;
  const Input& in = engine().require<Input>();
  bool moved = true;
  // hookOnCollision reads backwards: true means the hook touches nothing, as OnCollisionEnter
  // clears it. With both keys held, paying out wins unless the hook rests on something, and then
  // it hauls in.
  if (in.getKey(downHookKey) && in.getKey(abHookKey) && hookOnCollision)
    payOut();  // a hook resting on something pays out no more
  else if (in.getKey(upHookKey) && in.getKey(abHookKey) && limitHookG > 0)
    haulIn();
  else
    moved = false;
  if (moved) {
    cableMoved();
  } else if (rotCable2) {
    if (auto* crane = rotCable2->getComponentInParent<OrvikCompactCrane>())
      crane->rotCable2_Bool = false;
  }
}

void OrvikCompactHook::kod_uzat() {
  if (!hookOnCollision) return;
  payOut();
  cableMoved();
}

void OrvikCompactHook::kod_kisalt() {
  if (limitHookG <= 0) return;
  haulIn();
  cableMoved();
}

GameObject* OrvikCompactHook::hookedLoad() {
  // Searches again when the name changes or no object is held, and otherwise reuses the last find.
  // The name is the only link to the load, so loads need distinct names.
  if (!load_ || load_->name != nameSupportPaltform) load_ = engine().find(nameSupportPaltform);
  return load_.get();
}

void OrvikCompactHook::FixedUpdate() {
  if (!onHook_Bool) {
    // The joint is tested as well as the flag, because coz() clears the flag without building a
    // joint.
    if (ConfigurableJoint* rope = joint()) {
      rope->linearLimit = SoftJointLimit{limitHookG, 0.0f, 0.0f};
      rope->anchor = Vec3(0, anchorHook, 0);
    }
  }
  if (nameSupportPaltform_Bool) return;  // nothing hangs on the hook
  HingeJoint* hinge = nullptr;
  // Starting the motor needs crane mode, but switching it off below works in any mode.
  if (rotPlatformBool && !craneMode()) return;
  if (GameObject* load = hookedLoad()) hinge = load->getComponent<HingeJoint>();
  if (!hinge) return;
  if (rotPlatformBool) {
    hinge->motor = JointMotor{motorRot, speedRot, false};
    hinge->useMotor = true;
  } else {
    hinge->useMotor = false;
  }
}

}  // namespace ws
