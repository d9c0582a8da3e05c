/*
 * Operates the crane: slewing, the telescoping boom, its raising and the cabin's lift and slide,
 * with the indicators for each. Update first runs the key-driven moves and refreshes the readings,
 * then handles the power key, then acts on the held flags that the joysticks and on-screen buttons
 * share. Both routes end in the same helpers, slew(), telescope() and moveBoom(), so angles,
 * dials, tints and engine pitch change together. PowerCrane hands the carrier between driving and
 * crane work and sets onCraneCom_Bool, which the key-driven moves require. LateUpdate aligns the
 * pistons once the parts have moved.
 */
#include "crane/orvik_compact_crane.h"

#include <climits>
#include <cmath>

#include "crane/crane_tints.h"
#include "crane/orvik_compact_support.h"
#include "crane/slew_angle_text.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/packages/crane_truck_kit/crane_carrier_body.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/light.h"
#include "engine/ui/image.h"
#include "engine/ui/joystick.h"
#include "engine/ui/text.h"
#include "machines/joystick_flags.h"
#include "machines/part_motion.h"
#include "machines/tint.h"

namespace ws {

WS_REFLECT(OrvikCompactCrane, t) {
  using C = OrvikCompactCrane;
  t.field("startCrane", &C::startCrane)
      .field("boomStand", &C::boomStand)
      .field("rotCrane", &C::rotCrane)
      .field("leftRotKey", &C::leftRotKey)
      .field("rightRotKey", &C::rightRotKey)
      .field("aBRot", &C::aBRot)
      .field("speedRot", &C::speedRot)
      .field("forArrowKey", &C::forArrowKey)
      .field("backArrowKey", &C::backArrowKey)
      .field("aBKeyArrowFor", &C::aBKeyArrowFor)
      .field("speedArrowFor", &C::speedArrowFor)
      .field("checkDis1", &C::checkDis1)
      .field("checkDis2", &C::checkDis2)
      .field("rotCable1", &C::rotCable1)
      .field("rotCable2", &C::rotCable2)
      .field("speedRotCable", &C::speedRotCable);
  // The sections live in an array but keep numbered field names: i = 0 gives arrow1, minArrow1 and
  // maxArrow1.
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i + 1);
    t.field("arrow" + n, &C::sections, i, &BoomSection::part)
        .field("minArrow" + n, &C::sections, i, &BoomSection::min)
        .field("maxArrow" + n, &C::sections, i, &BoomSection::max);
  }
  t.field("upArrow", &C::upArrow)
      .field("downArrow", &C::downArrow)
      .field("AB_UpEndDown", &C::AB_UpEndDown)
      .field("arrowUp", &C::arrowUp)
      .field("minValuearrowUp", &C::minValuearrowUp)
      .field("maxValuearrowUp", &C::maxValuearrowUp)
      .field("speedArrowUp", &C::speedArrowUp)
      .field("speedArrowDislpay", &C::speedArrowDislpay)
      .field("upArrowCabin", &C::upArrowCabin)
      .field("downArrowCabin", &C::downArrowCabin)
      .field("AB_UpEndDownCabin", &C::AB_UpEndDownCabin)
      .field("arrowCabin", &C::arrowCabin)
      .field("maxValuearrowCabin", &C::maxValuearrowCabin)
      .field("speedArrowCabin", &C::speedArrowCabin)
      .field("arrowCabinForKey", &C::arrowCabinForKey)
      .field("arrowCabinBackKey", &C::arrowCabinBackKey)
      .field("AB_CabinFor", &C::AB_CabinFor)
      .field("arrowCabinFor", &C::arrowCabinFor)
      .field("AF_min", &C::AF_min)
      .field("AF_max", &C::AF_max)
      .field("speedArrowCabinFor", &C::speedArrowCabinFor)
      .field("cabin", &C::cabin);
  const char* pairs[] = {"A", "B", "C"};
  for (std::size_t i = 0; i < 3; ++i)
    t.field(std::string("pis") + pairs[i] + "1", &C::pistons, i, &Piston::first)
        .field(std::string("pis") + pairs[i] + "2", &C::pistons, i, &Piston::second);
  t.field("hookC1", &C::hookC1)
      .field("panelCrane", &C::panelCrane)
      .field("panelRot", &C::panelRot)
      .field("aR", &C::aR)
      .field("aF", &C::aF)
      .field("aU", &C::aU)
      .field("displayRot", &C::displayRot)
      .field("displayRotAngle", &C::displayRotAngle)
      .field("distanceArrow", &C::distanceArrow)
      .field("powerCrane", &C::powerCrane)
      .field("powerButton", &C::powerButton)
      .field("arrowUpIm", &C::arrowUpIm)
      .field("panelInfo", &C::panelInfo)
      .field("panelInfoText", &C::panelInfoText)
      .field("minPanelInfo", &C::minPanelInfo)
      .field("maxPanelInfo", &C::maxPanelInfo)
      .field("speedOpenPanel", &C::speedOpenPanel)
      .field("lightCrane", &C::lightCrane)
      .field("speedLight", &C::speedLight)
      .field("scriptC", &C::scriptC)
      .field("startCraneBool", &C::startCraneBool)
      .field("onCraneCom_Bool", &C::onCraneCom_Bool)
      .field("rotationImage", &C::rotationImage)
      .field("disArrowInt", &C::disArrowInt);
  // Three, not four: no section waits for the last one, so its end position is not tracked.
  for (std::size_t i = 0; i < 3; ++i)
    t.field("endPos" + std::to_string(i + 1), &C::sections, i, &BoomSection::endPos);
  t.field("rotCable2_Bool", &C::rotCable2_Bool)
      .field("arrowUp_Float", &C::arrowUp_Float)
      .field("displayArrow", &C::displayArrow)
      .field("arrow_FloatCabin", &C::arrow_FloatCabin)
      .field("minValuearrowCabin", &C::minValuearrowCabin)
      .field("govdesol", &C::govdesol)
      .field("govdesag", &C::govdesag)
      .field("anakolindir", &C::anakolindir)
      .field("anakolkaldir", &C::anakolkaldir)
      .field("koluzat", &C::koluzat)
      .field("kolkisalt", &C::kolkisalt)
      .field("p_min", &C::p_min)
      .field("p_max", &C::p_max)
      .field("panelInfo_Bool", &C::panelInfo_Bool)
      .field("arrowRot_S1", &C::arrowRot_S1)
      .field("arrowFor_S1", &C::arrowFor_S1)
      .field("detSupport_S1", &C::detSupport_S1)
      .field("startCrane_S1", &C::startCrane_S1)
      .field("hook_S1", &C::hook_S1)
      .method("PowerCrane", &C::PowerCrane)
      .method("sistemgel", &C::sistemgel)
      .method("RotationCrane", &C::RotationCrane)
      .method("ArrowForward", &C::ArrowForward)
      .method("ArrowUp", &C::ArrowUp)
      .method("ArrowCabin", &C::ArrowCabin)
      .method("ArrowCabinFor", &C::ArrowCabinFor)
      .method("kod_sol", &C::kod_sol)
      .method("kod_sag", &C::kod_sag)
      .method("kod_kolindir", &C::kod_kolindir)
      .method("kod_kolkaldir", &C::kod_kolkaldir)
      .method("kod_koduzat", &C::kod_koduzat)
      .method("kod_kodukisalt", &C::kod_kodukisalt)
      .method("SoundPitchCrane", &C::SoundPitchCrane)
      .method("PanelInfo", &C::PanelInfo)
      .hold("butongovdesol", "butongovdesoldur", &C::govdesol)
      .hold("butongovdesag", "butongovdesagdur", &C::govdesag)
      .hold("butonanakolindir", "butonanakolindirdur", &C::anakolindir)
      .hold("butonanakolkaldir", "butonanakolkaldirdur", &C::anakolkaldir)
      .hold("butonkoluzat", "butonkoluzatdur", &C::koluzat)
      .hold("butonkolkisalt", "butonkolkisaltdur", &C::kolkisalt)
      .routine("LightCrane", &C::LightCrane);
}

namespace {
// The boom rest tilts down onto the boom while the crane works.
constexpr float kBoomStandPowered = -68.0f;
constexpr float kPitchPowered = 1.05f;
constexpr float kPitchOff = 0.9f;
// The cabin must be lifted clear of the carrier before slewing or sliding.
constexpr float kCabinSlewAngle = 9.35f;
// Lower than the slewing angle, so a rising cabin can slide before it can slew.
constexpr float kCabinSlideAngle = 6.33f;
// The extension display reads 113 with the boom fully out: the drums stop there.
constexpr int kFullExtension = 113;
constexpr float kExtensionScale = 3.6f;
// The telescope stick needs a firmer push than the others.
constexpr float kTelescopeThreshold = 0.5f;
const Vec3 kRight(1, 0, 0);
const Vec3 kUp(0, 1, 0);

void setLocalAngle(const Ref<GameObject>& part, float degrees, const Vec3& axis) {
  if (part) part->transform().setLocalRotation(angleAxis(degrees, axis));
}
}  // namespace

Input& OrvikCompactCrane::input() const { return engine().require<Input>(); }
bool OrvikCompactCrane::held(KeyCode key) const { return input().getKey(key); }
bool OrvikCompactCrane::heldWith(KeyCode key, KeyCode modifier) const {
  return held(key) && held(modifier);
}
float OrvikCompactCrane::dt() const { return engine().time().deltaTime; }
CraneCarrierBody* OrvikCompactCrane::carrier() const { return getComponent<CraneCarrierBody>(); }

bool OrvikCompactCrane::hookOut() const {
  // The hook has a body while it is out and none while stowed, so the body's presence is the test.
  return hookC1 && hookC1->getComponent<RigidBody>() != nullptr;
}

bool OrvikCompactCrane::inTravelPosition() const {
  // The exact comparison with 0 holds because ArrowUp() clamps the dial to 0 rather than letting
  // it pass. disArrowInt is cut to a whole number, so 0 means less than 1 / 3.6, about 0.28 units,
  // between the check points.
  return rotationText_ == "CENTER" && displayArrow == 0.0f && disArrowInt == 0;
}

void OrvikCompactCrane::Start() {
  // The panel moves between these two points; x is the same in both, so it slides straight up and
  // down.
  p_min = Vec2(tints::kPanelX, minPanelInfo);
  p_max = Vec2(tints::kPanelX, maxPanelInfo);
}

void OrvikCompactCrane::Update() {
  // The moves come before the power key because they refresh the slew text, boom dial and
  // extension that inTravelPosition() reads.
  RotationCrane();
  ArrowForward();
  ArrowCabin();
  ArrowUp();
  PanelInfo();
  ArrowCabinFor();

  // Switching off needs the travel position; the panel says so otherwise.
  if (input().getKeyDown(startCrane) && (startCraneBool || inTravelPosition())) PowerCrane();

  // These flags still hold what the last frame left, or what a button has set since.
  if (govdesol) kod_sol();
  if (govdesag) kod_sag();
  if (anakolindir) kod_kolindir();
  if (anakolkaldir) kod_kolkaldir();
  if (koluzat) kod_koduzat();
  if (kolkisalt) kod_kodukisalt();

  // The joysticks overwrite the held flags every frame, so they act in the next one.
  Engine& e = engine();
  const float slewAxis = Joystick::horizontalOf(e, "vincana");
  const float boomAxis = Joystick::verticalOf(e, "vincana");
  const float telescopeAxis = Joystick::verticalOf(e, "vincyan");
  flagsFromAxis(slewAxis, govdesag, govdesol);
  flagsFromAxis(boomAxis, anakolkaldir, anakolindir);
  flagsFromAxis(telescopeAxis, kolkisalt, koluzat, kTelescopeThreshold);
}

void OrvikCompactCrane::LateUpdate() {
  // Done late, so that the pistons follow this frame's boom and cabin rather than the last
  // frame's.
  for (const Piston& p : pistons) p.align();
}

void OrvikCompactCrane::PowerCrane() {
  CraneCarrierBody* body = carrier();
  // startCraneBool means the crane is off and the next press turns it on; it ends as the opposite
  // of onCraneCom_Bool in both branches.
  if (startCraneBool) {
    if (body) body->driveEnabled = false;
    onCraneCom_Bool = true;
    tint(powerCrane, tints::kPowerOn);
    tint(powerButton, tints::kActive);
    startRoutine("LightCrane");
    if (body) body->basePitch = kPitchPowered;
    setPanelWidgets(true);
    setLocalAngle(boomStand, kBoomStandPowered, kRight);
    startCraneBool = false;
  } else {
    if (body) body->driveEnabled = true;
    onCraneCom_Bool = false;
    tint(powerCrane, tints::kPowerOff);
    tint(powerButton, tints::kPowerButtonOff);
    // The routine is stopped before the lights go out, or it could switch them on again.
    stopRoutine("LightCrane");
    setLights(false);
    setPanelWidgets(false);
    if (body) body->basePitch = kPitchOff;
    setLocalAngle(boomStand, 0.0f, kRight);
    startCraneBool = true;
  }
  if (!body) reportMissing("crane carrier body");
}

// ---- slewing ----

void OrvikCompactCrane::slew(float degrees) {
  if (rotCrane) rotCrane->transform().rotate(kUp, degrees, Space::Self);
  // The dial turns against the crane and adds up without wrapping: a step of 0.5 degrees takes it
  // from -359.8 to -360.3.
  rotationImage -= degrees;
  tint(aR, tints::kActive);
  SoundPitchCrane();
}

void OrvikCompactCrane::RotationCrane() {
  const float step = speedRot * dt();
  const bool allowed = onCraneCom_Bool && arrow_FloatCabin > kCabinSlewAngle && hookOut();
  if (heldWith(leftRotKey, aBRot) && allowed)
    slew(step);
  else if (heldWith(rightRotKey, aBRot) && allowed)
    slew(-step);
  else if (input().getKeyUp(leftRotKey) || input().getKeyUp(rightRotKey))
    tint(aR, tints::kIdle);
  // Refreshed even without power, as the travel check depends on the text.
  showRotation();
}

void OrvikCompactCrane::showRotation() {
  if (panelRot) panelRot->rotation = rotationImage;
  // The dial's turn as a unit quaternion: its z is sin(angle / 2), near 0 only at centre.
  const float z = angleAxis(rotationImage, Vec3(0, 0, 1)).z;
  // sin(angle / 2) stays under 0.01 up to about 1.15 degrees: 1 degree gives 0.0087 and reads
  // CENTER, 2 degrees give 0.0175 and read NO. A full turn of 360 gives sin(180), near 0, so it
  // counts as centred again. The text is stored even with no display, since inTravelPosition()
  // compares it.
  rotationText_ = (z > -0.01f && z < 0.01f) ? "CENTER" : "NO";
  if (displayRot) displayRot->text = rotationText_;
  if (displayRotAngle) displayRotAngle->text = slewAngleText(rotationImage);
}

// Left on screen turns the other way from the left key, as the controls were laid out.
void OrvikCompactCrane::kod_sol() { slew(-speedRot * dt()); }
void OrvikCompactCrane::kod_sag() { slew(speedRot * dt()); }

// ---- telescope ----

void OrvikCompactCrane::turnDrums(float degrees) {
  if (rotCable1) rotCable1->transform().rotate(kRight, degrees, Space::Self);
  if (rotCable2) rotCable2->transform().rotate(kRight, -degrees, Space::Self);
}

void OrvikCompactCrane::telescope(bool towardMin) {
  const float step = speedArrowFor * dt();
  // Both directions work through the sections in the same order, from the first to the last; only
  // the end they head for differs.
  auto end = [&](const BoomSection& s) { return towardMin ? s.min : s.max; };
  slidePart(sections[0].part, end(sections[0]), step);
  // Each section starts once the one before it stood at its end after the last step.
  for (std::size_t i = 1; i < sections.size(); ++i) {
    const Vec3 gap = sections[i - 1].endPos - end(sections[i - 1]);
    // The squared gap is compared, so the limit is 0.00001 units: a gap of 0.001 gives 0.000001
    // and the next section waits. endPos was measured before this step, so a section never starts
    // in the same call that brings the one before it to its end.
    if (glm::dot(gap, gap) < 1e-10f) slidePart(sections[i].part, end(sections[i]), step);
  }
  const float drum = speedRotCable * dt();
  // While rotCable2_Bool is set the drums rest though the sections still move. Otherwise they stop
  // at a reading of 0 on the way to the minimum and at 113 on the way to the maximum.
  if (!rotCable2_Bool) {
    if (towardMin && disArrowInt != 0) turnDrums(drum);
    if (!towardMin && disArrowInt != kFullExtension) turnDrums(-drum);
  }
  tint(aF, tints::kActive);
  SoundPitchCrane();
}

void OrvikCompactCrane::ArrowForward() {
  // Without power the section ends and the extension reading keep their last values.
  if (!onCraneCom_Bool) return;
  if (heldWith(forArrowKey, aBKeyArrowFor) && hookOut())
    telescope(true);
  else if (heldWith(backArrowKey, aBKeyArrowFor) && hookOut())
    telescope(false);
  else if (input().getKeyUp(forArrowKey) || input().getKeyUp(backArrowKey))
    tint(aF, tints::kIdle);
  // Taken after this frame's keyed move, for telescope() to test on its next call. A missing part
  // keeps its old endPos.
  for (std::size_t i = 0; i + 1 < sections.size(); ++i)
    if (sections[i].part) sections[i].endPos = sections[i].part->transform().localPosition();
  measureExtension();
}

void OrvikCompactCrane::measureExtension() {
  if (!checkDis1 || !checkDis2) return reportMissing("checkDis1/checkDis2");
  const double value =
      double(glm::length(checkDis1->transform().position() - checkDis2->transform().position())) *
      kExtensionScale;
  // Checked before the cast, as converting a value that does not fit an int is undefined. The
  // fraction is cut off, so 10.5 units, about 37.8, read 37. A value that is not finite or is too
  // large becomes INT_MIN, which is neither 0 nor 113, so the crane does not then pass as stowed.
  disArrowInt = (std::isfinite(value) && value < double(INT_MAX)) ? int(value) : INT_MIN;
  if (distanceArrow) distanceArrow->text = std::to_string(disArrowInt);
}

void OrvikCompactCrane::kod_koduzat() {
  if (hookOut()) telescope(true);
}
void OrvikCompactCrane::kod_kodukisalt() {
  if (hookOut()) telescope(false);
}

// ---- boom ----

void OrvikCompactCrane::moveBoom(float sign) {
  // The angle is kept as a number, clamped and then written as a whole rotation, so steps cannot
  // add up past a limit: with a maximum of 80, 79.9 plus 0.3 gives 80.
  arrowUp_Float =
      clamp(arrowUp_Float + sign * speedArrowUp * dt(), minValuearrowUp, maxValuearrowUp);
  setLocalAngle(arrowUp, arrowUp_Float, -kRight);
  tint(aU, tints::kActive);
  // The dial goes on counting while the boom stands at a limit.
  displayArrow += sign * speedArrowDislpay * dt();
  SoundPitchCrane();
}

void OrvikCompactCrane::ArrowUp() {
  if (onCraneCom_Bool) {
    // Raising needs the hook out; lowering does not, so the boom can come down with the hook
    // stowed.
    if (heldWith(upArrow, AB_UpEndDown) && hookOut())
      moveBoom(1.0f);
    else if (heldWith(downArrow, AB_UpEndDown))
      moveBoom(-1.0f);
    else if (input().getKeyUp(upArrow) || input().getKeyUp(downArrow))
      tint(aU, tints::kIdle);
  }
  // Outside the power check, so it also brings into range what the held-flag moves, which run
  // later in Update(), did to the dial in the last frame. A dial at 0.3 lowered by 0.5 becomes
  // -0.2 and is brought back to exactly 0.
  displayArrow = clamp(displayArrow, 0.0f, 110.0f);
  if (arrowUpIm) arrowUpIm->rotation = displayArrow;
}

void OrvikCompactCrane::kod_kolindir() { moveBoom(-1.0f); }
void OrvikCompactCrane::kod_kolkaldir() {
  if (hookOut()) moveBoom(1.0f);
}

// ---- cabin ----

void OrvikCompactCrane::ArrowCabin() {
  if (onCraneCom_Bool) {
    const bool up = heldWith(upArrowCabin, AB_UpEndDownCabin);
    const bool down = !up && heldWith(downArrowCabin, AB_UpEndDownCabin);
    if (up || down) {
      arrow_FloatCabin += (up ? 1.0f : -1.0f) * speedArrowCabin * dt();
      // The lower limit wins when the two cross.
      arrow_FloatCabin = clamp(arrow_FloatCabin, minValuearrowCabin, maxValuearrowCabin);
      setLocalAngle(arrowCabin, arrow_FloatCabin, -kRight);
      setLocalAngle(cabin, arrow_FloatCabin, kRight);  // keeps the cabin level
      SoundPitchCrane();
    }
  }
  // Slid back over the carrier, the cabin may not sink below 7 degrees.
  const bool overCarrier = arrowCabinFor && arrowCabinFor->transform().localPosition().z < 2.62f;
  // Worked out after the move, so a new limit first acts on the next keyed move. The 7 degrees lie
  // above the 6.33 that sliding needs, so a cabin kept at that limit can still be slid out again.
  minValuearrowCabin = overCarrier ? 7.0f : 0.0f;
}

void OrvikCompactCrane::ArrowCabinFor() {
  // The angle has to be above 6.33, not equal to it; ArrowCabin() has already run, so it is this
  // frame's angle.
  if (!onCraneCom_Bool || arrow_FloatCabin <= kCabinSlideAngle) return;
  const float step = speedArrowCabinFor * dt();
  if (heldWith(arrowCabinForKey, AB_CabinFor))
    slidePart(arrowCabinFor, AF_min, step);
  else if (heldWith(arrowCabinBackKey, AB_CabinFor))
    slidePart(arrowCabinFor, AF_max, step);
  else
    return;
  SoundPitchCrane();
}

}  // namespace ws
