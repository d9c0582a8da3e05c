/*
 * Drives the excavator from two sources, held button flags and keys, which meet in Update.
 * Movement goes through track, which turns the whole machine about one track and records a tread
 * offset. The joints are not moved here: the code writes position and speed parameters to the
 * animator, and those values stay until something writes them again, so each control must also
 * write its stop. Update handles the buttons first, then the keys of the current mode, then the
 * door and mode keys, and last copies the tread offsets to the materials.
 */
#include "digging/excavator_script.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace ws {

WS_REFLECT(ExcavatorScript, t) {
  t.field("anim", &ExcavatorScript::anim)
      .field("rotSpeed", &ExcavatorScript::rotSpeed)
      .field("opened", &ExcavatorScript::opened)
      .field("InDriveMode", &ExcavatorScript::InDriveMode)
      .field("scrollSpeed", &ExcavatorScript::scrollSpeed)
      .field("offsetL", &ExcavatorScript::offsetL)
      .field("offsetR", &ExcavatorScript::offsetR)
      .field("U", &ExcavatorScript::U)
      .field("V", &ExcavatorScript::V)
      .field("matL", &ExcavatorScript::matL)
      .field("matR", &ExcavatorScript::matR)
      .field("TreadsL", &ExcavatorScript::TreadsL)
      .field("TreadsR", &ExcavatorScript::TreadsR)
      .field("leftTread", &ExcavatorScript::leftTread)
      .field("rightTread", &ExcavatorScript::rightTread)
      .field("WheelFrontLeft", &ExcavatorScript::WheelFrontLeft)
      .field("WheelFrontRight", &ExcavatorScript::WheelFrontRight)
      .field("WheelBackLeft", &ExcavatorScript::WheelBackLeft)
      .field("WheelBackRight", &ExcavatorScript::WheelBackRight)
      .field("gobeksag", &ExcavatorScript::gobeksag)
      .field("gobeksol", &ExcavatorScript::gobeksol)
      .field("anakolkaldir", &ExcavatorScript::anakolkaldir)
      .field("anakolindir", &ExcavatorScript::anakolindir)
      .field("anakolonkaldir", &ExcavatorScript::anakolonkaldir)
      .field("anakolonindir", &ExcavatorScript::anakolonindir)
      .field("kovaac", &ExcavatorScript::kovaac)
      .field("kovakapat", &ExcavatorScript::kovakapat)
      .field("ileri", &ExcavatorScript::ileri)
      .field("geri", &ExcavatorScript::geri)
      .field("solileri", &ExcavatorScript::solileri)
      .field("sagileri", &ExcavatorScript::sagileri)
      .method("resetle", &ExcavatorScript::resetle)
      .press("gobeksagacac", &ExcavatorScript::gobeksag)
      .method("gobeksagacdur", &ExcavatorScript::gobeksagacdur)
      .press("gobeksolacac", &ExcavatorScript::gobeksol)
      .method("gobeksoldurac", &ExcavatorScript::gobeksoldurac)
      .press("anakolkaldirac", &ExcavatorScript::anakolkaldir)
      .method("anakolkaldirdur", &ExcavatorScript::anakolkaldirdur)
      .press("anakolindirac", &ExcavatorScript::anakolindir)
      .method("anakolindirdur", &ExcavatorScript::anakolindirdur)
      .press("anakolonkaldirac", &ExcavatorScript::anakolonkaldir)
      .method("anakolonkaldirdur", &ExcavatorScript::anakolonkaldirdur)
      .press("anakolonindirac", &ExcavatorScript::anakolonindir)
      .method("anakolonindirdur", &ExcavatorScript::anakolonindirdur)
      // A second binding of the stick-down flag whose release leaves the speed as it was.
      .hold("anakolonac", "anakolondur", &ExcavatorScript::anakolonindir)
      .press("kovaacac", &ExcavatorScript::kovaac)
      .method("kovaacdur", &ExcavatorScript::kovaacdur)
      .press("kovakapatac", &ExcavatorScript::kovakapat)
      .method("kovakapatdur", &ExcavatorScript::kovakapatdur)
      .hold("ileriac", "ileridur", &ExcavatorScript::ileri)
      .hold("geriac", "geriacdur", &ExcavatorScript::geri)
      .hold("sagileriac", "sagileridur", &ExcavatorScript::sagileri)
      .hold("solileriac", "solileriacdur", &ExcavatorScript::solileri);
}

namespace {

constexpr float kTurnButtonRate = 10;  // degrees per second, a third of the keys' rate

// Gives null both for an unset object and for one without a renderer, so Start reports either case
// under the same field name.
std::shared_ptr<Material> materialOf(const Ref<GameObject>& treads) {
  if (!treads) return nullptr;
  Renderer* renderer = treads->getComponent<Renderer>();
  return renderer ? renderer->material() : nullptr;
}

}  // namespace

// Reports an unset animator at each call and returns null; the callers test the result and skip
// their animation work, while driving carries on.
Animator* ExcavatorScript::animator() {
  if (!anim) reportMissing("anim");
  return anim.get();
}

void ExcavatorScript::Start() {
  matL = materialOf(TreadsL);
  matR = materialOf(TreadsR);
  if (!matL) reportMissing("TreadsL");
  if (!matR) reportMissing("TreadsR");
  // The speed is set before the clip is started from its beginning, and it stays at 10 until a
  // boom control writes BigArmSpeed.
  if (Animator* a = animator()) {
    a->SetFloat("BigArmSpeed", 10);
    a->Play("BigOpen", 0, 0.0f);
  }
}

// Clears the drive flags only; the joint flags and the speeds in the animator keep their values.
void ExcavatorScript::resetle() {
  log().info("asdasdad");
  ileri = geri = solileri = sagileri = false;
}

void ExcavatorScript::moveJoint(const char* position, const char* speed, float value) {
  if (Animator* a = animator()) {
    a->SetInteger(position, 1);
    a->SetFloat(speed, value);
  }
}

// The flag goes first so that Update stops writing the speed. The zero is needed too: the animator
// keeps its last value, so in drive mode the joint would otherwise run on.
void ExcavatorScript::release(bool& flag, const char* speed) {
  flag = false;
  if (Animator* a = animator()) a->SetFloat(speed, 0);
}

// Both house buttons share RotateSpeed. Letting go of one zeroes it, and if the other is still
// held the next Update writes that one's speed again.
void ExcavatorScript::gobeksagacdur() { release(gobeksag, "RotateSpeed"); }
void ExcavatorScript::gobeksoldurac() { release(gobeksol, "RotateSpeed"); }
void ExcavatorScript::anakolkaldirdur() { release(anakolkaldir, "BigArmSpeed"); }
void ExcavatorScript::anakolindirdur() { release(anakolindir, "BigArmSpeed"); }
void ExcavatorScript::anakolonkaldirdur() { release(anakolonkaldir, "SmallArmSpeed"); }
void ExcavatorScript::anakolonindirdur() { release(anakolonindir, "SmallArmSpeed"); }
void ExcavatorScript::kovaacdur() { release(kovaac, "ShovelSpeed"); }
void ExcavatorScript::kovakapatdur() { release(kovakapat, "ShovelSpeed"); }

// A moving track turns the machine about the other track. Tread offsets follow the clock,
// not the distance travelled; the remainder keeps the sign, so backward offsets are negative.
void ExcavatorScript::track(Side side, float direction, float rate) {
  const float dt = engine().time().deltaTime;
  const bool right = side == Side::Right;
  const Ref<GameObject>& pivot = right ? leftTread : rightTread;
  // The sign makes the two tracks turn the machine opposite ways. At 30 degrees per second and a
  // 0.02 s frame, the right track going forward gives -0.6 degrees about the left track, and the
  // left one gives +0.6 about the right.
  if (pivot)
    transform().rotateAround(pivot->transform().position(), Vec3(0, 1, 0),
                             (right ? -1 : 1) * direction * rate * dt);
  else
    reportMissing(right ? "leftTread" : "rightTread");
  (right ? offsetR : offsetL) = std::fmod(engine().time().now() * direction * scrollSpeed, 1.0f);
  // Wheels spin four times the angle the machine turns, with opposite signs on the two sides: a
  // right track step of 30 x 0.02 = 0.6 degrees spins its wheels by 2.4. An unset wheel is skipped
  // without a report.
  const float spin = (right ? 4 : -4) * direction * rate * dt;
  for (GameObject* wheel : {right ? WheelFrontRight.get() : WheelFrontLeft.get(),
                            right ? WheelBackRight.get() : WheelBackLeft.get()})
    if (wheel) wheel->transform().rotate(Vec3(0, 0, 1), spin, Space::Self);
}

void ExcavatorScript::Update() {
  // If both flags of a joint are set, the later line overwrites the speed of the earlier one: the
  // stick ends at 0.4, the house at 0.2, the boom at -0.5 and the bucket at -0.3.
  if (anakolonindir) moveJoint("SmallArmPosition", "SmallArmSpeed", -0.4f);
  if (anakolonkaldir) moveJoint("SmallArmPosition", "SmallArmSpeed", 0.4f);
  if (gobeksag)
    if (Animator* a = animator()) a->SetFloat("RotateSpeed", -0.2f);
  if (gobeksol)
    if (Animator* a = animator()) a->SetFloat("RotateSpeed", 0.2f);
  if (anakolkaldir) moveJoint("BigArmPosition", "BigArmSpeed", 0.5f);
  if (anakolindir) moveJoint("BigArmPosition", "BigArmSpeed", -0.5f);
  // Straight travel is made of two turns, -0.6 degrees about the left track and then +0.6 about
  // the right in a 0.02 s frame. They cancel in heading and leave only a shift, which needs the
  // same rate in both calls.
  if (ileri) {
    track(Side::Right, 1, rotSpeed);
    track(Side::Left, 1, rotSpeed);
  }
  if (geri) {
    track(Side::Right, -1, rotSpeed);
    track(Side::Left, -1, rotSpeed);
  }
  // Both turn buttons work the left track, so the machine pivots on the right one, by 0.2 degrees
  // in a 0.02 s frame.
  if (sagileri) track(Side::Left, 1, kTurnButtonRate);
  if (solileri) track(Side::Left, -1, kTurnButtonRate);
  if (kovaac) moveJoint("ShovelPosition", "ShovelSpeed", 0.3f);
  if (kovakapat) moveJoint("ShovelPosition", "ShovelSpeed", -0.3f);

  // armKeys comes after the buttons and writes the speed of the house and of each joint, zeros
  // included, so in arm mode the keys have the last word.
  if (!InDriveMode) armKeys();
  if (InDriveMode) driveKeys();

  const Input& input = engine().require<Input>();
  if (input.getKeyDown(KeyCode::F)) {
    opened = !opened;
    if (Animator* a = animator()) a->SetBool("DoorOpen", opened);
  }
  // The mode flips after both key handlers have been passed, so the other set of keys takes over
  // on the next frame.
  if (input.getKeyDown(KeyCode::Tab)) InDriveMode = !InDriveMode;
  scrollTreads();
}

// Runs each frame in arm mode and writes a speed even when no key is held; that zero is what stops
// a joint once its key is let go.
void ExcavatorScript::armKeys() {
  Animator* a = animator();
  if (!a) return;
  const Input& input = engine().require<Input>();
  // One joint on a raise and a lower key; an end stop refuses only the way it closes.
  auto joint = [&](KeyCode raise, KeyCode lower, const char* position, const char* speed,
                   const char* raised, const char* lowered) {
    const bool up = input.getKey(raise), down = input.getKey(lower);
    // Position 2 is the stop on the raise side, 0 the one on the lower side, and 1 lies between.
    // At 2 the raise key falls through to speed 0, while the lower key still sets position 1 and
    // speed -1. Both keys together also end in 0.
    if (up && !down && a->GetInteger(position) != 2) {
      a->SetInteger(position, 1);
      a->SetFloat(speed, 1);
      if (raised) log().info(raised);
    } else if (down && !up && a->GetInteger(position) != 0) {
      a->SetInteger(position, 1);
      a->SetFloat(speed, -1);
      if (lowered) log().info(lowered);
    } else {
      a->SetFloat(speed, 0);
    }
  };
  joint(KeyCode::W, KeyCode::S, "BigArmPosition", "BigArmSpeed", nullptr, nullptr);
  joint(KeyCode::UpArrow, KeyCode::DownArrow, "SmallArmPosition", "SmallArmSpeed", "kaldırıldı",
        "indirildi");
  joint(KeyCode::LeftArrow, KeyCode::RightArrow, "ShovelPosition", "ShovelSpeed", nullptr, nullptr);
  const bool left = input.getKey(KeyCode::A), right = input.getKey(KeyCode::D);
  // The house has no end stops to test; A and D held together cancel to 0.
  a->SetFloat("RotateSpeed", left && !right ? 0.5f : (right && !left ? -0.5f : 0.0f));
}

// Each track has its own pair of keys, and holding both keys of a pair cancels them. The tracks
// combine freely: Q with E makes the same two calls as ileri, while Q with D adds two turns of the
// same sign, -0.6 and -0.6 degrees in a 0.02 s frame.
void ExcavatorScript::driveKeys() {
  const Input& input = engine().require<Input>();
  auto only = [&](KeyCode key, KeyCode not_) { return input.getKey(key) && !input.getKey(not_); };
  if (only(KeyCode::Q, KeyCode::A)) track(Side::Right, 1, rotSpeed);
  if (only(KeyCode::A, KeyCode::Q)) track(Side::Right, -1, rotSpeed);
  if (only(KeyCode::E, KeyCode::D)) track(Side::Left, 1, rotSpeed);
  if (only(KeyCode::D, KeyCode::E)) track(Side::Left, -1, rotSpeed);
}

void ExcavatorScript::scrollTreads() {
  // With both flags off the materials keep the offsets they have. With one on, the other axis is
  // written as 0.
  if (!U && !V) return;
  if (matL) matL->mainTextureOffset = Vec2(U ? offsetL : 0, V ? offsetL : 0);
  if (matR) matR->mainTextureOffset = Vec2(U ? offsetR : 0, V ? offsetR : 0);
}

}  // namespace ws
