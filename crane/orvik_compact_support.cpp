/*
 * Moves the four stabiliser supports of the crane and their loose pads. Keys and held buttons both
 * reduce to a direction in supportEndLift followed by a beam step, a leg step or both, applied to
 * the supports that are not left out. After the moves each frame measures how far every beam
 * stands from its reference point and decides whether a pad under the leg blocks it, so a step
 * works with the result of the frame before. Pads are hung either at their stowage or under the
 * leg, and a pad's parent is the record of where it is. Start must run before any move, since it
 * works out the end positions.
 */
#include "crane/orvik_compact_support.h"

#include "crane/crane_tints.h"
#include "crane/orvik_compact_crane.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "machines/part_motion.h"
#include "machines/tint.h"

namespace ws {

WS_REFLECT(OrvikCompactSupport, t) {
  using C = OrvikCompactSupport;
  using S = StabiliserSupport;
  // The order has to match the FL, FR, BL and BR indices. Each name is combined with a prefix or
  // suffix, so entry 0 yields lightFL, supportFL, block_FL and FL_Bool, while the bare FL is its
  // button.
  const char* names[] = {"FL", "FR", "BL", "BR"};
  t.field("stand", &C::stand);
  for (std::size_t i = 0; i < 4; ++i)
    t.field(std::string("light") + names[i], &C::supports, i, &S::light);
  for (std::size_t i = 0; i < 4; ++i) t.field(names[i], &C::supports, i, &S::button);
  t.field("forKey", &C::forKey)
      .field("backKey", &C::backKey)
      .field("supportForward", &C::supportForward)
      .field("supportLift", &C::supportLift)
      .field("speedSupport", &C::speedSupport);
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string n = names[i];
    t.field("support" + n, &C::supports, i, &S::beam)
        .field("minSupport" + n, &C::supports, i, &S::minBeam)
        .field("maxSupport" + n, &C::supports, i, &S::maxBeam)
        .field("lift" + n, &C::supports, i, &S::leg)
        .field("minLift" + n, &C::supports, i, &S::minLeg)
        .field("maxLift" + n, &C::supports, i, &S::maxLeg)
        .field("supportDet" + n, &C::supports, i, &S::pad)
        .field("pointCrane" + n, &C::supports, i, &S::padStowage)
        .field("pointLift" + n, &C::supports, i, &S::padUnderLeg)
        .field("disSupport_" + n, &C::supports, i, &S::reference);
  }
  for (std::size_t i = 0; i < 4; ++i)
    t.field(std::string(names[i]) + "_Bool", &C::supports, i, &S::leftOut);
  t.field("supportEndLift", &C::supportEndLift);
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string n = names[i];
    t.field(n + "_min1", &C::supports, i, &S::beamMin)
        .field(n + "_max1", &C::supports, i, &S::beamMax)
        .field("block_" + n, &C::supports, i, &S::block)
        .field(n + "_lift_min1", &C::supports, i, &S::legMin)
        .field(n + "_lift_max1", &C::supports, i, &S::legMax)
        .field("disFloat_" + n, &C::supports, i, &S::distance);
  }
  t.field("detalsSupport", &C::detalsSupport)
      .field("ac", &C::ac)
      .field("kapat", &C::kapat)
      .hold("butonac", "butonacdur", &C::ac)
      .hold("butonkapat", "butonkapatdur", &C::kapat)
      .method("kodac", &C::kodac)
      .method("kodkapat", &C::kodkapat)
      .method("SupportMoveForward", &C::SupportMoveForward)
      .method("SupportMoveLift", &C::SupportMoveLift)
      .method("ButtonFL", &C::ButtonFL)
      .method("ButtonFR", &C::ButtonFR)
      .method("ButtonBL", &C::ButtonBL)
      .method("ButtonBR", &C::ButtonBR)
      .method("DetalsSupport", &C::DetalsSupport)
      .method("butonstand", &C::butonstand);
}

namespace {
// A pad under its leg this close to the beam's reference point holds the beam shut.
constexpr float kBlockDistance = 0.4f;
// A pad is placed only under a beam opened further than this.
constexpr float kPlaceDistance = 0.8f;

// The pad takes the point's world pose and then hangs from it.
void hangPad(StabiliserSupport& s, const Ref<GameObject>& point) {
  // With either end missing the pad stays where it is and keeps its parent.
  if (!s.pad || !point) return;
  Transform& pad = s.pad->transform();
  pad.setPosition(point->transform().position());
  pad.setRotation(point->transform().rotation());
  // Reparenting also records the placement: Update compares this parent with padUnderLeg to decide
  // whether the beam is blocked.
  s.pad->setParent(point.get(), true);
}
}  // namespace

// The crane has to sit on the same object; without it the supports count as unpowered and do not
// move.
bool OrvikCompactSupport::powered() const {
  const OrvikCompactCrane* crane = getComponent<OrvikCompactCrane>();
  return crane && crane->onCraneCom_Bool;
}

bool OrvikCompactSupport::anyBlocked() const {
  // A false block is the one that stops a beam, hence the negation.
  for (const StabiliserSupport& s : supports)
    if (!s.block) return true;
  return false;
}

void OrvikCompactSupport::Start() {
  for (StabiliserSupport& s : supports) {
    if (!s.beam) continue;
    const Vec3 p = s.beam->transform().localPosition();
    // Only X comes from the settings; Y and Z are kept from the scene. A beam at (0.5, 1.2, 3)
    // with minBeam -2 gets the open end (-2, 1.2, 3).
    s.beamMin = Vec3(s.minBeam, p.y, p.z);
    s.beamMax = Vec3(s.maxBeam, p.y, p.z);
  }
  for (StabiliserSupport& s : supports) {
    if (!s.leg) continue;
    const Vec3 p = s.leg->transform().localPosition();
    // The legs do the same along Y, keeping X and Z.
    s.legMin = Vec3(p.x, s.minLeg, p.z);
    s.legMax = Vec3(p.x, s.maxLeg, p.z);
  }
}

void OrvikCompactSupport::Update() {
  if (ac) kodac();
  if (kapat) kodkapat();

  const Input& in = engine().require<Input>();
  const bool on = powered();
  // Runs one kind of move while its modifier is held, and the open key wins over the close key.
  // Holding both modifiers moves beams and legs in the same frame.
  auto keyed = [&](KeyCode modifier, void (OrvikCompactSupport::*step)()) {
    if (!on || !in.getKey(modifier)) return;
    if (in.getKey(forKey)) {
      supportEndLift = true;
      (this->*step)();
    } else if (in.getKey(backKey)) {
      supportEndLift = false;
      (this->*step)();
    }
  };
  keyed(supportForward, &OrvikCompactSupport::SupportMoveForward);
  keyed(supportLift, &OrvikCompactSupport::SupportMoveLift);

  for (StabiliserSupport& s : supports) {
    // With the crane off the last distance is kept, as the beams do not move then.
    if (on && s.reference && s.beam)
      s.distance =
          glm::length(s.reference->transform().position() - s.beam->transform().position());
    const bool padUnderLeg = s.pad && s.padUnderLeg && s.pad->parent() == s.padUnderLeg.get();
    // Say a pad was placed at 0.9 and the beam then closed to 0.3: that is under 0.4, so the beam
    // cannot open again until the pad is taken away. Between 0.4 and 0.8 no new pad can be placed,
    // but one already there does not block.
    s.block = !(padUnderLeg && s.distance < kBlockDistance);
  }

  // Comes after the loop so that placing uses this frame's distances. It reacts to the press, not
  // the hold, or the pads would swap places on each frame.
  if (on && in.getKeyDown(stand)) DetalsSupport();
}

void OrvikCompactSupport::kodac() {
  if (!powered()) return;
  // The direction must be set before the two moves, which both read it.
  supportEndLift = true;
  SupportMoveForward();
  SupportMoveLift();
}

void OrvikCompactSupport::kodkapat() {
  if (!powered()) return;
  supportEndLift = false;
  SupportMoveForward();
  SupportMoveLift();
}

void OrvikCompactSupport::SupportMoveForward() {
  // Power is tested by kodac, kodkapat and the key path before they call, not here.
  const float step = speedSupport * engine().time().deltaTime;
  for (StabiliserSupport& s : supports) {
    if (s.leftOut) continue;
    if (supportEndLift && s.block)
      slidePart(s.beam, s.beamMin, step);
    else if (!supportEndLift)
      slidePart(s.beam, s.beamMax, step);  // closing is never blocked
  }
}

void OrvikCompactSupport::SupportMoveLift() {
  const float step = speedSupport * engine().time().deltaTime;
  // The legs ignore block, so a pad that holds a beam shut does not stop its leg.
  for (StabiliserSupport& s : supports)
    if (!s.leftOut) slidePart(s.leg, supportEndLift ? s.legMin : s.legMax, step);
}

void OrvikCompactSupport::toggle(std::size_t index) {
  StabiliserSupport& s = supports[index];
  if (!s.leftOut) {
    tint(s.light, tints::kIdle);
    s.leftOut = true;
    // Leaving a support out makes the next pad action a placing one for the supports still taking
    // part; the pad of this one stays where it is.
    detalsSupport = true;
  } else {
    tint(s.light, tints::kActive);
    s.leftOut = false;
  }
}

void OrvikCompactSupport::butonstand() {
  if (powered()) DetalsSupport();
}

void OrvikCompactSupport::DetalsSupport() {
  for (StabiliserSupport& s : supports) {
    if (s.leftOut) continue;
    // Stowing works at any distance, which is what frees a blocked beam; placing needs the beam
    // opened past 0.8.
    if (!detalsSupport)
      hangPad(s, s.padStowage);
    else if (s.distance > kPlaceDistance)
      hangPad(s, s.padUnderLeg);
  }
  // Flipped once after the loop, so that one call does the same thing for all four pads.
  detalsSupport = !detalsSupport;
}

}  // namespace ws
