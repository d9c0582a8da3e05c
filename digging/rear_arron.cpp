/*
 * Drives the rear arm's sliding and turning parts from held flags and from key combinations. Both
 * routes end in slide or turn, which index the slides and turns arrays, so the name tables, the
 * index constants and the step methods must agree on the order. Start records the audio source and
 * each section's angles, Update takes the flagged steps and then the keyed ones, and LateUpdate
 * aligns the pistons after the arm has moved.
 */
#include "digging/rear_arron.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "machines/part_motion.h"
#include "machines/working_sound.h"

namespace ws {

namespace {
// The scene's names of each sliding part: the part, the suffix of its keys and targets, and
// its rate (the two stabilisers share "speed").
struct SlideNames {
  const char* part;
  // Appended to shared stems: _Arrow5 gives KeyAB_Arrow5, KeyFOR_Arrow5, forwardPos_Arrow5 and so
  // on.
  const char* suffix;
  // Null means the part has no rate field of its own; the two legs take theirs from the speed
  // property.
  const char* speed;
};
// Row order must match LegL, LegR, Arrow0 and Arrow5, since one index reads both this table and
// the slides array.
constexpr SlideNames kSlideNames[] = {{"targetA_L", "_L", nullptr},
                                      {"targetB_R", "_R", nullptr},
                                      {"arrow0", "_Arrow", "speedRear_Arron"},
                                      {"arrow5", "_Arrow5", "speedRear_Arron5"}};
// Entry i names turns[i], so Arrow1 is index 0 and Arrow4 is index 3.
constexpr const char* kTurnNames[] = {"Arrow1", "Arrow2", "Arrow3", "Arrow4"};
// The pistons' names as the scene declares them, and where each stands in the turning order.
constexpr std::pair<const char*, std::size_t> kPistonNames[] = {
    {"F", 0}, {"G", 1}, {"B", 2}, {"D", 4}, {"C", 3}};
}  // namespace

WS_REFLECT(RearArron, t) {
  using R = RearArron;
  // Binds flat scene fields to the members of one array entry, using the same index for the table
  // row and the entry.
  const auto slideFields = [&t](std::size_t i) {
    const std::string s = kSlideNames[i].suffix;
    t.field(kSlideNames[i].part, &R::slides, i, &ArmSlide::part)
        .field("KeyAB" + s, &R::slides, i, &ArmSlide::enableKey)
        .field("KeyFOR" + s, &R::slides, i, &ArmSlide::forwardKey)
        .field("KeyBAK" + s, &R::slides, i, &ArmSlide::backKey)
        .field("forwardPos" + s, &R::slides, i, &ArmSlide::forwardPos)
        .field("rearPos" + s, &R::slides, i, &ArmSlide::rearPos);
    if (kSlideNames[i].speed) t.field(kSlideNames[i].speed, &R::slides, i, &ArmSlide::speed);
  };
  slideFields(R::LegL);
  slideFields(R::LegR);
  // One value for two legs: writing sets both rates, while reading returns the left one, which
  // equals the right as long as both are changed through this property.
  t.property(
      "speed", [](const R& r) { return r.slides[R::LegL].speed; },
      [](R& r, float v) { r.slides[R::LegL].speed = r.slides[R::LegR].speed = v; });
  slideFields(R::Arrow0);
  slideFields(R::Arrow5);
  // The part's field is the bare name and the others append it to a stem, so index 0 gives Arrow1,
  // KeyFOR_Arrow1 and minValue_Arrow1.
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string n = std::string("_") + kTurnNames[i];
    t.field(kTurnNames[i], &R::turns, i, &ArmTurn::part)
        .field("KeyFOR" + n, &R::turns, i, &ArmTurn::forwardKey)
        .field("KeyAB" + n, &R::turns, i, &ArmTurn::enableKey)
        .field("KeyBAK" + n, &R::turns, i, &ArmTurn::backKey)
        .field("speedRear" + n, &R::turns, i, &ArmTurn::speed)
        .field("minValue" + n, &R::turns, i, &ArmTurn::minValue)
        .field("maxValue" + n, &R::turns, i, &ArmTurn::maxValue)
        .field("myRotation" + n, &R::turns, i, &ArmTurn::angles)
        .field("myRotAxis" + n, &R::turns, i, &ArmTurn::axis);
  }
  // The table maps each name to its slot, so the listing need not follow the turning order: C is
  // slot 3 although it is listed after D, slot 4.
  for (const auto& [name, i] : kPistonNames)
    t.field(std::string("Piston1") + name, &R::pistons, i, &Piston::first)
        .field(std::string("Piston2") + name, &R::pistons, i, &Piston::second);
  // Slots 5 and 6 end the array, so LateUpdate aligns these links after the five pistons above.
  t.field("Det1D", &R::pistons, 5, &Piston::first)
      .field("Det2D", &R::pistons, 5, &Piston::second)
      .field("Det1C", &R::pistons, 6, &Piston::first)
      .field("Det2C", &R::pistons, 6, &Piston::second)
      .field("audioF", &R::audioF)
      .field("solkaldir", &R::solkaldir)
      .field("solindir", &R::solindir)
      .field("sagkaldir", &R::sagkaldir)
      .field("sagindir", &R::sagindir)
      .field("kepceac", &R::kepceac)
      .field("kepcekapat", &R::kepcekapat)
      .field("kepcesol", &R::kepcesol)
      .field("kepcesag", &R::kepcesag)
      .field("bombirileri", &R::bombirileri)
      .field("bombirgeri", &R::bombirgeri)
      .field("bomikiileri", &R::bomikiileri)
      .field("bomikigeri", &R::bomikigeri)
      .field("bombac", &R::bombac)
      .field("bombkapat", &R::bombkapat)
      .field("arkakovaac", &R::arkakovaac)
      .field("arkakovakapat", &R::arkakovakapat)
      .method("arkakaldirbuton", &R::arkakaldirbuton)
      .method("arkakaldirbutondur", &R::arkakaldirbutondur)
      .method("arkaindirbuton", &R::arkaindirbuton)
      .method("arkaindirdurbuton", &R::arkaindirdurbuton)
      .hold("kepcebirac", "kepcebiracdur", &R::kepceac)
      .hold("kepcekapats", "kepcekapatdur", &R::kepcekapat)
      .hold("arkakepcesabirsol", "arkakepcesabirsoldur", &R::kepcesol)
      .hold("arkakepcesabitsag", "arkakepcesabitsagdur", &R::kepcesag)
      .hold("bombirileriac", "bombirileriacdur", &R::bombirileri)
      .hold("bombirgeriac", "bombirgeriacdur", &R::bombirgeri)
      .hold("bomikiileriac", "bomikiileriacdur", &R::bomikiileri)
      .hold("bomikigeriac", "bomikigeriacdur", &R::bomikigeri)
      .hold("bomkokac", "bombacdur", &R::bombac)
      .hold("bomkokkapat", "bombkokkapatdur", &R::bombkapat)
      .hold("arkabomacs", "arkabomacdur", &R::arkakovaac)
      .hold("arkabomkapat", "arkabomkapatdur", &R::arkakovakapat)
      .method("RearliftupL", &R::RearliftupL)
      .method("RearliftdowenL", &R::RearliftdowenL)
      .method("RearliftupR", &R::RearliftupR)
      .method("RearliftdowenR", &R::RearliftdowenR)
      .method("Arrow0up", &R::Arrow0up)
      .method("Arrow0dowen", &R::Arrow0dowen)
      .method("Arrow5up", &R::Arrow5up)
      .method("Arrow5dowen", &R::Arrow5dowen)
      .method("Arrow1up", &R::Arrow1up)
      .method("Arrow1dowen", &R::Arrow1dowen)
      .method("Arrow2up", &R::Arrow2up)
      .method("Arrow2dowen", &R::Arrow2dowen)
      .method("Arrow3up", &R::Arrow3up)
      .method("Arrow3dowen", &R::Arrow3dowen)
      .method("Arrow4up", &R::Arrow4up)
      .method("Arrow4dowen", &R::Arrow4dowen);
}

void RearArron::Start() {
  audioF = getComponent<AudioSource>();
  // The first turn then continues from the pose the part has at start. A section without a part
  // keeps its loaded angles and is reported by turn when it is used.
  for (ArmTurn& t : turns)
    if (t.part) t.angles = t.part->transform().localEulerAngles();
}

// Moving back is a slide toward rearPos rather than a negative step, so one speed serves both
// directions. At speed 0.2 and a 0.02 s frame the step is 0.004 units.
void RearArron::slide(std::size_t index, bool forward) {
  const ArmSlide& s = slides[index];
  if (!s.part) return reportMissing(kSlideNames[index].part);
  stepLinearJoint(s.part->transform(), forward ? s.forwardPos : s.rearPos,
                  s.speed * engine().time().deltaTime);
}

// Unlike slide, this takes its entry by non-const reference, because the stored angles carry the
// turn from one frame to the next.
void RearArron::turn(std::size_t index, float sign) {
  ArmTurn& t = turns[index];
  if (!t.part) return reportMissing(kTurnNames[index]);
  stepRotaryJoint(t.part->transform(), t.angles, int(t.axis),
                  sign * t.speed * engine().time().deltaTime, t.minValue, t.maxValue);
}

bool RearArron::keyed(KeyCode enable, KeyCode direction, const std::function<void()>& step) {
  return keyedWorkingStep(engine().require<Input>(), enable, direction, audioF.get(), step);
}

void RearArron::keyedSlide(std::size_t index) {
  const ArmSlide& s = slides[index];
  // The left stabiliser's forward keys alone start the working sound.
  if (keyed(s.enableKey, s.forwardKey, [&] { slide(index, true); }) && index == LegL && audioF)
    audioF->play();
  keyed(s.enableKey, s.backKey, [&] { slide(index, false); });
}

// The two directions are checked independently, so with all three keys held both steps run in one
// frame, forward first.
void RearArron::keyedTurn(std::size_t index) {
  const ArmTurn& t = turns[index];
  keyed(t.enableKey, t.forwardKey, [&] { turn(index, 1); });
  keyed(t.enableKey, t.backKey, [&] { turn(index, -1); });
}

void RearArron::Update() {
  using R = RearArron;
  // Several flags may lead to one step, as bombirileri and bombac both do to Arrow2up. The Arrow5
  // slide has no flag in this table and moves on its keys or by a call to its methods.
  const std::pair<bool R::*, void (R::*)()> buttons[] = {
      {&R::solindir, &R::RearliftdowenL}, {&R::solkaldir, &R::RearliftupL},
      {&R::sagindir, &R::RearliftdowenR}, {&R::sagkaldir, &R::RearliftupR},
      {&R::kepceac, &R::Arrow1up},        {&R::kepcekapat, &R::Arrow1dowen},
      {&R::kepcesol, &R::Arrow0up},       {&R::kepcesag, &R::Arrow0dowen},
      {&R::bombirileri, &R::Arrow2up},    {&R::bombirgeri, &R::Arrow2dowen},
      {&R::bomikiileri, &R::Arrow3up},    {&R::bomikigeri, &R::Arrow3dowen},
      {&R::bombac, &R::Arrow2up},         {&R::bombkapat, &R::Arrow2dowen},
      {&R::arkakovaac, &R::Arrow4up},     {&R::arkakovakapat, &R::Arrow4dowen},
  };
  // Flags are levels, not presses: a set flag repeats its step every frame until it is cleared.
  for (const auto& [flag, step] : buttons)
    if (this->*flag) (this->*step)();

  keyedSlide(LegL);
  keyedSlide(LegR);
  keyedSlide(Arrow0);
  for (std::size_t i = 0; i < turns.size(); ++i) keyedTurn(i);
  keyedSlide(Arrow5);
}

void RearArron::LateUpdate() {
  for (const Piston& p : pistons) p.align();
}

}  // namespace ws
