/*
 * Keeps the loader's angles in its own fields and writes them to the parts once a frame. The
 * joystick, the slider and the keys all go through plateStep or armStep, which test the limits,
 * change the angles and raise the sound's pitch. Since the steps only add to the fields, several
 * inputs in one frame add up before the pose is written at the end of Update. LateUpdate then
 * lines up the piston pairs with the new pose.
 */
#include "digging/front_arrow.h"

#include <utility>

#include "digging/working_sound.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/ui/joystick.h"
#include "machines/joystick_flags.h"
#include "machines/part_motion.h"

namespace ws {

WS_REFLECT(FrontArrow, t) {
  using F = FrontArrow;
  t.field("KeyFOR1", &F::KeyFOR1)
      .field("KeyAB1", &F::KeyAB1)
      .field("KeyBAK1", &F::KeyBAK1)
      .field("KeyFOR2", &F::KeyFOR2)
      .field("KeyAB2", &F::KeyAB2)
      .field("KeyBAK2", &F::KeyBAK2)
      .field("Det", &F::Det)
      .field("arm", &F::arm)
      .field("plate", &F::plate)
      .field("armRot", &F::armRot)
      .field("plateRot", &F::plateRot)
      .field("DetRot", &F::DetRot)
      .field("armSpeed", &F::armSpeed)
      .field("plateSpeed", &F::plateSpeed)
      .field("minArmAngle", &F::minArmAngle)
      .field("maxArmAngle", &F::maxArmAngle)
      .field("minPlateAngle", &F::minPlateAngle)
      .field("maxPlateAngle", &F::maxPlateAngle)
      .field("Pis1T", &F::Pis1T)
      .field("Pis2T", &F::Pis2T)
      .field("Pis1J", &F::Pis1J)
      .field("Pis2J", &F::Pis2J)
      .field("Pis1K", &F::Pis1K)
      .field("Pis2K", &F::Pis2K)
      .field("Pis1H", &F::Pis1H)
      .field("Pis2H", &F::Pis2H)
      .field("Pis1C", &F::Pis1C)
      .field("Pis2C", &F::Pis2C)
      .field("audioF", &F::audioF)
      .field("pressing", &F::pressing)
      .field("presiki", &F::presiki)
      .field("kova", &F::kova)
      .field("kovaa", &F::kovaa)
      .method("indir", &F::indir)
      .method("kaldir", &F::kaldir)
      .method("kovaindir", &F::kovaindir)
      .method("kovakaldir", &F::kovakaldir)
      .method("OnValueChanged", &F::OnValueChanged);
}

namespace {

// Both ends count as inside, so a step may land exactly on a limit.
bool within(float value, float lo, float hi) { return lo <= value && value <= hi; }

}  // namespace

// The linkage takes its first angles from the scene, since armStep only ever adds to or subtracts
// from them.
void FrontArrow::Start() {
  if (Det)
    DetRot = Det->transform().localEulerAngles();
  else
    reportMissing("Det");
  audioF = getComponent<AudioSource>();
}

bool FrontArrow::plateFits(float delta) const {
  return within(plateRot.x + delta, minPlateAngle, maxPlateAngle);
}
bool FrontArrow::armFits(float delta) const {
  return within(armRot.x + delta, minArmAngle, maxArmAngle);
}

// A step that would pass a limit is dropped whole: at 44.8 with a maximum of 45, a step of 0.4 is
// refused and the plate stays at 44.8.
bool FrontArrow::plateStep(float delta) {
  if (!plateFits(delta)) return false;
  plateRot.x += delta;
  if (audioF) audioF->pitch = kWorkingPitch;
  return true;
}

// The plate and the linkage follow the arm without a test of their own.
bool FrontArrow::armStep(float delta) {
  if (!armFits(delta)) return false;
  armRot.x += delta;
  // An arm step of +0.5 takes 0.5 from the plate and the linkage, so the sum of arm and plate
  // angles is unchanged and the plate keeps its attitude.
  plateRot.x -= delta;
  DetRot.x -= delta;
  if (audioF) audioF->pitch = kWorkingPitch;
  return true;
}

void FrontArrow::indir() { plateStep(plateSpeed * engine().time().deltaTime); }
void FrontArrow::kaldir() { plateStep(-plateSpeed * engine().time().deltaTime); }
void FrontArrow::kovaindir() { armStep(armSpeed * engine().time().deltaTime); }
void FrontArrow::kovakaldir() { armStep(-armSpeed * engine().time().deltaTime); }
// The slider's value serves as a speed in degrees per second, for one step at each call; a
// positive value turns the plate the same way as kaldir does for a positive plateSpeed.
void FrontArrow::OnValueChanged(float value) { plateStep(-value * engine().time().deltaTime); }

void FrontArrow::Update() {
  const float dt = engine().time().deltaTime;
  const float h = Joystick::horizontalOf(engine(), "dozer");
  const float v = Joystick::verticalOf(engine(), "dozer");
  flagsFromAxis(h, pressing, presiki);
  flagsFromAxis(v, kovaa, kova);
  // The joystick flags act in the frame that reads them, because both axes are read just above.
  if (pressing) indir();
  if (presiki) kaldir();
  if (kova) kovaindir();
  if (kovaa) kovakaldir();

  // Limits given in reverse would make `within` refuse every angle, so they are put in order
  // before the keys are handled: 40 and -10 become -10 and 40.
  if (minArmAngle > maxArmAngle) std::swap(minArmAngle, maxArmAngle);
  if (minPlateAngle > maxPlateAngle) std::swap(minPlateAngle, maxPlateAngle);

  const Input& input = engine().require<Input>();
  auto held = [&](KeyCode a, KeyCode b) { return input.getKey(a) && input.getKey(b); };
  // The fit is tested here as well as in armStep so that, with all three keys held at the upper
  // limit, the refused forward step lets the backward branch run in the same frame. The plate's
  // keys below work the same way.
  if (held(KeyAB1, KeyFOR1) && armFits(armSpeed * dt))
    armStep(armSpeed * dt);
  else if (held(KeyAB1, KeyBAK1))
    armStep(-armSpeed * dt);
  if (held(KeyAB2, KeyFOR2) && plateFits(plateSpeed * dt))
    plateStep(plateSpeed * dt);
  else if (held(KeyAB2, KeyBAK2))
    plateStep(-plateSpeed * dt);
  // Letting go of one direction key is enough to bring the pitch back to normal. This follows the
  // steps, so a key step in the same frame does not leave the working pitch behind.
  for (KeyCode key : {KeyFOR1, KeyBAK1, KeyFOR2, KeyBAK2})
    if (input.getKeyUp(key)) {
      if (audioF) audioF->pitch = 1;
      break;
    }

  auto pose = [this](const Ref<GameObject>& part, const char* field, const Vec3& angles) {
    if (part)
      part->transform().setLocalEulerAngles(angles);
    else
      reportMissing(field);
  };
  pose(arm, "arm", armRot);
  pose(plate, "plate", plateRot);
  pose(Det, "Det", DetRot);
}

// Runs after Update has written the arm, plate and linkage, so the pistons are lined up with this
// frame's pose and not the last one's.
void FrontArrow::LateUpdate() {
  alignPistonPair(Pis1T, Pis2T);
  alignPistonPair(Pis1J, Pis2J);
  alignPistonPair(Pis1H, Pis2H);  // H before K, whatever the declaration order
  alignPistonPair(Pis1K, Pis2K);
  alignPistonPair(Pis1C, Pis2C);
}

}  // namespace ws
