#pragma once
#include "engine/core/component.h"
#include "engine/core/keycode.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ws {

class RearArron;

// A left and a right part of the front loader sliding between two stored positions on keyed
// controls; the working sound is the rear arm's.
class FrontLift : public Component {
  WS_TYPE(FrontLift, Component)
  Ref<GameObject> targetA_L;
  Ref<GameObject> targetB_R;
  float speed = 0;  // distance units per second, both sides
  KeyCode KeyFOR_L = KeyCode::None, KeyAB_L = KeyCode::None, KeyBAK_L = KeyCode::None;
  KeyCode KeyFOR_R = KeyCode::None, KeyAB_R = KeyCode::None, KeyBAK_R = KeyCode::None;
  Vec3 forwardPos_L{0, 0, 0}, rearPos_L{0, 0, 0};
  Vec3 forwardPos_R{0, 0, 0}, rearPos_R{0, 0, 0};
  Ref<RearArron> soundG;

  void Update() override;

  void FrontliftupL();
  void FrontliftdowenL();
  void FrontliftupR();
  void FrontliftdowenR();

 private:
  void slide(const Ref<GameObject>& part, const char* field, const Vec3& target);
};

}  // namespace ws
