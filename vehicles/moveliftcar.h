#pragma once
#include "engine/core/component.h"
#include "engine/core/keycode.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ws {

class AudioSource;

// A vehicle lift's platform (or any target) moved in a straight line at constant speed
// between two local positions while a button or key is held.
class Moveliftcar : public Component {
  WS_TYPE(Moveliftcar, Component)
  Ref<GameObject> target;
  float speed = 0;
  KeyCode Key1 = KeyCode::None;
  KeyCode Key2 = KeyCode::None;
  Vec3 forwardPos{0, 0, 0};
  Vec3 rearPos{0, 0, 0};
  bool pressing = false;  // held: indirbuton / indirbutondur
  bool presiki = false;   // held: kaldirbuton / kaldirbutondur
  Ref<AudioSource> audioF;

  void Start() override;
  void Update() override;

 private:
  void indir();
  void kaldir();
  void stepToward(const Vec3& end);
  void wakeRiders();
};

}  // namespace ws
