#pragma once
#include "engine/core/component.h"
#include "engine/core/keycode.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ws {

class AudioSource;

WS_ENUM(RotAxis_Arrow1, XAxis, YAxis, ZAxis)
WS_ENUM(RotAxis_Arrow2, XAxis, YAxis, ZAxis)
WS_ENUM(RotAxis_Arrow3, XAxis, YAxis, ZAxis)
WS_ENUM(RotAxis_Arrow4, XAxis, YAxis, ZAxis)

// The backhoe loader's rear digging arm and its two stabiliser legs: four sliding parts and
// four turning sections, each on held buttons and on key combinations, and the hydraulic
// cylinders kept pointing at their rods. Its audio source is the front loader's working
// sound too.
class RearArron : public Component {
  WS_TYPE(RearArron, Component)
  // Stabilisers.
  Ref<GameObject> targetA_L;
  KeyCode KeyAB_L = KeyCode::None, KeyFOR_L = KeyCode::None, KeyBAK_L = KeyCode::None;
  Vec3 forwardPos_L{0, 0, 0}, rearPos_L{0, 0, 0};
  Ref<GameObject> targetB_R;
  KeyCode KeyAB_R = KeyCode::None, KeyFOR_R = KeyCode::None, KeyBAK_R = KeyCode::None;
  Vec3 forwardPos_R{0, 0, 0}, rearPos_R{0, 0, 0};
  float speed = 0;
  // Sliding sections.
  Ref<GameObject> arrow0;
  KeyCode KeyAB_Arrow = KeyCode::None, KeyFOR_Arrow = KeyCode::None, KeyBAK_Arrow = KeyCode::None;
  Vec3 forwardPos_Arrow{0, 0, 0}, rearPos_Arrow{0, 0, 0};
  float speedRear_Arron = 0;
  Ref<GameObject> arrow5;
  KeyCode KeyAB_Arrow5 = KeyCode::None, KeyFOR_Arrow5 = KeyCode::None,
          KeyBAK_Arrow5 = KeyCode::None;
  Vec3 forwardPos_Arrow5{0, 0, 0}, rearPos_Arrow5{0, 0, 0};
  float speedRear_Arron5 = 0;
  // Turning sections.
  Ref<GameObject> Arrow1;
  KeyCode KeyFOR_Arrow1 = KeyCode::None, KeyAB_Arrow1 = KeyCode::None,
          KeyBAK_Arrow1 = KeyCode::None;
  float speedRear_Arrow1 = 0, minValue_Arrow1 = 0, maxValue_Arrow1 = 0;
  Vec3 myRotation_Arrow1{0, 0, 0};
  RotAxis_Arrow1 myRotAxis_Arrow1 = RotAxis_Arrow1::XAxis;
  Ref<GameObject> Arrow2;
  KeyCode KeyFOR_Arrow2 = KeyCode::None, KeyAB_Arrow2 = KeyCode::None,
          KeyBAK_Arrow2 = KeyCode::None;
  float speedRear_Arrow2 = 0, minValue_Arrow2 = 0, maxValue_Arrow2 = 0;
  Vec3 myRotation_Arrow2{0, 0, 0};
  RotAxis_Arrow2 myRotAxis_Arrow2 = RotAxis_Arrow2::XAxis;
  Ref<GameObject> Arrow3;
  KeyCode KeyFOR_Arrow3 = KeyCode::None, KeyAB_Arrow3 = KeyCode::None,
          KeyBAK_Arrow3 = KeyCode::None;
  float speedRear_Arrow3 = 0, minValue_Arrow3 = 0, maxValue_Arrow3 = 0;
  Vec3 myRotation_Arrow3{0, 0, 0};
  RotAxis_Arrow3 myRotAxis_Arrow3 = RotAxis_Arrow3::XAxis;
  Ref<GameObject> Arrow4;
  KeyCode KeyFOR_Arrow4 = KeyCode::None, KeyAB_Arrow4 = KeyCode::None,
          KeyBAK_Arrow4 = KeyCode::None;
  float speedRear_Arrow4 = 0, minValue_Arrow4 = 0, maxValue_Arrow4 = 0;
  Vec3 myRotation_Arrow4{0, 0, 0};
  RotAxis_Arrow4 myRotAxis_Arrow4 = RotAxis_Arrow4::XAxis;
  // Hydraulic cylinders: the two ends of each.
  Ref<GameObject> Piston1F, Piston2F, Piston1G, Piston2G, Piston1B, Piston2B, Piston1D, Piston2D,
      Piston1C, Piston2C, Det1D, Det2D, Det1C, Det2C;
  Ref<AudioSource> audioF;
  bool solkaldir = false, solindir = false, sagkaldir = false, sagindir = false;
  bool kepceac = false, kepcekapat = false, kepcesol = false, kepcesag = false;
  bool bombirileri = false, bombirgeri = false, bomikiileri = false, bomikigeri = false;
  bool bombac = false, bombkapat = false, arkakovaac = false, arkakovakapat = false;

  void Start() override;
  void Update() override;
  void LateUpdate() override;

  // Both stabilisers share one pair of buttons.
  void arkakaldirbuton();
  void arkakaldirbutondur();
  void arkaindirbuton();
  void arkaindirdurbuton();

  void RearliftupL();
  void RearliftdowenL();
  void RearliftupR();
  void RearliftdowenR();
  void Arrow0up();
  void Arrow0dowen();
  void Arrow5up();
  void Arrow5dowen();
  void Arrow1up();
  void Arrow1dowen();
  void Arrow2up();
  void Arrow2dowen();
  void Arrow3up();
  void Arrow3dowen();
  void Arrow4up();
  void Arrow4dowen();

 private:
  void slide(const Ref<GameObject>& part, const char* field, const Vec3& target, float rate);
  void turn(const Ref<GameObject>& part, const char* field, Vec3& angles, int axis, float sign,
            float rate, float lo, float hi);
  // A keyed direction: both keys held take the step and raise the pitch; letting go of the
  // direction key alone drops the pitch back.
  bool keyed(KeyCode enable, KeyCode direction, void (RearArron::*step)());
};

}  // namespace ws
