#include "digging/rear_arron.h"

#include "digging/working_sound.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "machines/part_motion.h"

namespace ws {

WS_REFLECT(RearArron, t) {
  using R = RearArron;
  t.field("targetA_L", &R::targetA_L)
      .field("KeyAB_L", &R::KeyAB_L)
      .field("KeyFOR_L", &R::KeyFOR_L)
      .field("KeyBAK_L", &R::KeyBAK_L)
      .field("forwardPos_L", &R::forwardPos_L)
      .field("rearPos_L", &R::rearPos_L)
      .field("targetB_R", &R::targetB_R)
      .field("KeyAB_R", &R::KeyAB_R)
      .field("KeyFOR_R", &R::KeyFOR_R)
      .field("KeyBAK_R", &R::KeyBAK_R)
      .field("forwardPos_R", &R::forwardPos_R)
      .field("rearPos_R", &R::rearPos_R)
      .field("speed", &R::speed)
      .field("arrow0", &R::arrow0)
      .field("KeyAB_Arrow", &R::KeyAB_Arrow)
      .field("KeyFOR_Arrow", &R::KeyFOR_Arrow)
      .field("KeyBAK_Arrow", &R::KeyBAK_Arrow)
      .field("forwardPos_Arrow", &R::forwardPos_Arrow)
      .field("rearPos_Arrow", &R::rearPos_Arrow)
      .field("speedRear_Arron", &R::speedRear_Arron)
      .field("arrow5", &R::arrow5)
      .field("KeyAB_Arrow5", &R::KeyAB_Arrow5)
      .field("KeyFOR_Arrow5", &R::KeyFOR_Arrow5)
      .field("KeyBAK_Arrow5", &R::KeyBAK_Arrow5)
      .field("forwardPos_Arrow5", &R::forwardPos_Arrow5)
      .field("rearPos_Arrow5", &R::rearPos_Arrow5)
      .field("speedRear_Arron5", &R::speedRear_Arron5)
      .field("Arrow1", &R::Arrow1)
      .field("KeyFOR_Arrow1", &R::KeyFOR_Arrow1)
      .field("KeyAB_Arrow1", &R::KeyAB_Arrow1)
      .field("KeyBAK_Arrow1", &R::KeyBAK_Arrow1)
      .field("speedRear_Arrow1", &R::speedRear_Arrow1)
      .field("minValue_Arrow1", &R::minValue_Arrow1)
      .field("maxValue_Arrow1", &R::maxValue_Arrow1)
      .field("myRotation_Arrow1", &R::myRotation_Arrow1)
      .field("myRotAxis_Arrow1", &R::myRotAxis_Arrow1)
      .field("Arrow2", &R::Arrow2)
      .field("KeyFOR_Arrow2", &R::KeyFOR_Arrow2)
      .field("KeyAB_Arrow2", &R::KeyAB_Arrow2)
      .field("KeyBAK_Arrow2", &R::KeyBAK_Arrow2)
      .field("speedRear_Arrow2", &R::speedRear_Arrow2)
      .field("minValue_Arrow2", &R::minValue_Arrow2)
      .field("maxValue_Arrow2", &R::maxValue_Arrow2)
      .field("myRotation_Arrow2", &R::myRotation_Arrow2)
      .field("myRotAxis_Arrow2", &R::myRotAxis_Arrow2)
      .field("Arrow3", &R::Arrow3)
      .field("KeyFOR_Arrow3", &R::KeyFOR_Arrow3)
      .field("KeyAB_Arrow3", &R::KeyAB_Arrow3)
      .field("KeyBAK_Arrow3", &R::KeyBAK_Arrow3)
      .field("speedRear_Arrow3", &R::speedRear_Arrow3)
      .field("minValue_Arrow3", &R::minValue_Arrow3)
      .field("maxValue_Arrow3", &R::maxValue_Arrow3)
      .field("myRotation_Arrow3", &R::myRotation_Arrow3)
      .field("myRotAxis_Arrow3", &R::myRotAxis_Arrow3)
      .field("Arrow4", &R::Arrow4)
      .field("KeyFOR_Arrow4", &R::KeyFOR_Arrow4)
      .field("KeyAB_Arrow4", &R::KeyAB_Arrow4)
      .field("KeyBAK_Arrow4", &R::KeyBAK_Arrow4)
      .field("speedRear_Arrow4", &R::speedRear_Arrow4)
      .field("minValue_Arrow4", &R::minValue_Arrow4)
      .field("maxValue_Arrow4", &R::maxValue_Arrow4)
      .field("myRotation_Arrow4", &R::myRotation_Arrow4)
      .field("myRotAxis_Arrow4", &R::myRotAxis_Arrow4)
      .field("Piston1F", &R::Piston1F)
      .field("Piston2F", &R::Piston2F)
      .field("Piston1G", &R::Piston1G)
      .field("Piston2G", &R::Piston2G)
      .field("Piston1B", &R::Piston1B)
      .field("Piston2B", &R::Piston2B)
      .field("Piston1D", &R::Piston1D)
      .field("Piston2D", &R::Piston2D)
      .field("Piston1C", &R::Piston1C)
      .field("Piston2C", &R::Piston2C)
      .field("Det1D", &R::Det1D)
      .field("Det2D", &R::Det2D)
      .field("Det1C", &R::Det1C)
      .field("Det2C", &R::Det2C)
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
  myRotation_Arrow1 = Arrow1 ? Arrow1->transform().localEulerAngles() : myRotation_Arrow1;
  myRotation_Arrow2 = Arrow2 ? Arrow2->transform().localEulerAngles() : myRotation_Arrow2;
  myRotation_Arrow3 = Arrow3 ? Arrow3->transform().localEulerAngles() : myRotation_Arrow3;
  myRotation_Arrow4 = Arrow4 ? Arrow4->transform().localEulerAngles() : myRotation_Arrow4;
}

void RearArron::arkakaldirbuton() { sagkaldir = solkaldir = true; }
void RearArron::arkakaldirbutondur() { sagkaldir = solkaldir = false; }
void RearArron::arkaindirbuton() { solindir = sagindir = true; }
void RearArron::arkaindirdurbuton() { solindir = sagindir = false; }

void RearArron::slide(const Ref<GameObject>& part, const char* field, const Vec3& target,
                      float rate) {
  if (!part) return reportMissing(field);
  stepLinearJoint(part->transform(), target, rate * engine().time().deltaTime);
}

void RearArron::turn(const Ref<GameObject>& part, const char* field, Vec3& angles, int axis,
                     float sign, float rate, float lo, float hi) {
  if (!part) return reportMissing(field);
  stepRotaryJoint(part->transform(), angles, axis, sign * rate * engine().time().deltaTime, lo, hi);
}

void RearArron::RearliftupL() { slide(targetA_L, "targetA_L", forwardPos_L, speed); }
void RearArron::RearliftdowenL() { slide(targetA_L, "targetA_L", rearPos_L, speed); }
void RearArron::RearliftupR() { slide(targetB_R, "targetB_R", forwardPos_R, speed); }
void RearArron::RearliftdowenR() { slide(targetB_R, "targetB_R", rearPos_R, speed); }
void RearArron::Arrow0up() { slide(arrow0, "arrow0", forwardPos_Arrow, speedRear_Arron); }
void RearArron::Arrow0dowen() { slide(arrow0, "arrow0", rearPos_Arrow, speedRear_Arron); }
void RearArron::Arrow5up() { slide(arrow5, "arrow5", forwardPos_Arrow5, speedRear_Arron5); }
void RearArron::Arrow5dowen() { slide(arrow5, "arrow5", rearPos_Arrow5, speedRear_Arron5); }

void RearArron::Arrow1up() {
  turn(Arrow1, "Arrow1", myRotation_Arrow1, int(myRotAxis_Arrow1), 1, speedRear_Arrow1,
       minValue_Arrow1, maxValue_Arrow1);
}
void RearArron::Arrow1dowen() {
  turn(Arrow1, "Arrow1", myRotation_Arrow1, int(myRotAxis_Arrow1), -1, speedRear_Arrow1,
       minValue_Arrow1, maxValue_Arrow1);
}
void RearArron::Arrow2up() {
  turn(Arrow2, "Arrow2", myRotation_Arrow2, int(myRotAxis_Arrow2), 1, speedRear_Arrow2,
       minValue_Arrow2, maxValue_Arrow2);
}
void RearArron::Arrow2dowen() {
  turn(Arrow2, "Arrow2", myRotation_Arrow2, int(myRotAxis_Arrow2), -1, speedRear_Arrow2,
       minValue_Arrow2, maxValue_Arrow2);
}
void RearArron::Arrow3up() {
  turn(Arrow3, "Arrow3", myRotation_Arrow3, int(myRotAxis_Arrow3), 1, speedRear_Arrow3,
       minValue_Arrow3, maxValue_Arrow3);
}
void RearArron::Arrow3dowen() {
  turn(Arrow3, "Arrow3", myRotation_Arrow3, int(myRotAxis_Arrow3), -1, speedRear_Arrow3,
       minValue_Arrow3, maxValue_Arrow3);
}
void RearArron::Arrow4up() {
  turn(Arrow4, "Arrow4", myRotation_Arrow4, int(myRotAxis_Arrow4), 1, speedRear_Arrow4,
       minValue_Arrow4, maxValue_Arrow4);
}
void RearArron::Arrow4dowen() {
  turn(Arrow4, "Arrow4", myRotation_Arrow4, int(myRotAxis_Arrow4), -1, speedRear_Arrow4,
       minValue_Arrow4, maxValue_Arrow4);
}

bool RearArron::keyed(KeyCode enable, KeyCode direction, void (RearArron::*step)()) {
  return keyedWorkingStep(engine().require<Input>(), enable, direction, audioF.get(),
                          [this, step] { (this->*step)(); });
}

void RearArron::Update() {
  using R = RearArron;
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
  for (const auto& [flag, step] : buttons)
    if (this->*flag) (this->*step)();

  // The left stabiliser's forward keys alone start the working sound.
  if (keyed(KeyAB_L, KeyFOR_L, &R::RearliftupL) && audioF) audioF->play();
  keyed(KeyAB_L, KeyBAK_L, &R::RearliftdowenL);
  keyed(KeyAB_R, KeyFOR_R, &R::RearliftupR);
  keyed(KeyAB_R, KeyBAK_R, &R::RearliftdowenR);
  keyed(KeyAB_Arrow, KeyFOR_Arrow, &R::Arrow0up);
  keyed(KeyAB_Arrow, KeyBAK_Arrow, &R::Arrow0dowen);
  keyed(KeyAB_Arrow1, KeyFOR_Arrow1, &R::Arrow1up);
  keyed(KeyAB_Arrow1, KeyBAK_Arrow1, &R::Arrow1dowen);
  keyed(KeyAB_Arrow2, KeyFOR_Arrow2, &R::Arrow2up);
  keyed(KeyAB_Arrow2, KeyBAK_Arrow2, &R::Arrow2dowen);
  keyed(KeyAB_Arrow3, KeyFOR_Arrow3, &R::Arrow3up);
  keyed(KeyAB_Arrow3, KeyBAK_Arrow3, &R::Arrow3dowen);
  keyed(KeyAB_Arrow4, KeyFOR_Arrow4, &R::Arrow4up);
  keyed(KeyAB_Arrow4, KeyBAK_Arrow4, &R::Arrow4dowen);
  keyed(KeyAB_Arrow5, KeyFOR_Arrow5, &R::Arrow5up);
  keyed(KeyAB_Arrow5, KeyBAK_Arrow5, &R::Arrow5dowen);
}

void RearArron::LateUpdate() {
  alignPistonPair(Piston1F, Piston2F);
  alignPistonPair(Piston1G, Piston2G);
  alignPistonPair(Piston1B, Piston2B);
  alignPistonPair(Piston1C, Piston2C);  // C before D, whatever the declaration order
  alignPistonPair(Piston1D, Piston2D);
  alignPistonPair(Det1D, Det2D);
  alignPistonPair(Det1C, Det2C);
}

}  // namespace ws
