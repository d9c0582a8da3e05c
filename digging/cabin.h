#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/keycode.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ws {

class AudioClip;
class AudioSource;

// A cab's two doors and two windows: each key press swings its part's target open or shut
// about the part's up axis and plays the door sound; every frame each part eases toward
// its target.
class Cabin : public Component {
  WS_TYPE(Cabin, Component)
  Ref<GameObject> Door_Left;
  KeyCode keyLeftDoor = KeyCode::None;
  float angelFB_LeftDoor = 0;  // degrees
  float smooth = 0.3f;         // easing rate is smooth x 10 per second; fixed
  Quat tRotationLeft_Door = identityQuat();
  bool a = true;  // closed: the next press opens
  Ref<GameObject> Door_Right;
  KeyCode keyRightDoor = KeyCode::None;
  float angelFB_RightDoor = 0;
  Quat tRotationRight_Door = identityQuat();
  bool b = true;
  Ref<GameObject> Window_Left;
  KeyCode keyLeftWindow = KeyCode::None;
  float angelFB_LeftWindow = 0;
  Quat tRotationLeft_Window = identityQuat();
  bool c = true;
  Ref<GameObject> Window_Right;
  KeyCode keyRightWindow = KeyCode::None;
  float angelFB_RightWindow = 0;
  Quat tRotationRight_Window = identityQuat();
  bool d = true;
  Ref<AudioSource> sound_Door;
  std::shared_ptr<AudioClip> doorS;

  void Start() override;
  void Update() override;

 private:
  struct Part {
    Ref<GameObject> Cabin::*object;
    KeyCode Cabin::*key;
    float Cabin::*angle;
    Quat Cabin::*target;
    bool Cabin::*closed;
    const char* field;
  };
  static const Part kParts[4];
};

}  // namespace ws
