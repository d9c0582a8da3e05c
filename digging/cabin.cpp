/*
 * Swings four hinged parts through one table of member pointers, so doors and windows share the
 * same code. Start takes each part's scene rotation as its first target. In Update a key press
 * turns that target and flips the part's closed flag, and a second loop then eases the parts that
 * are set toward their targets. The targets last between frames, so a swing goes on after the
 * press that began it.
 */
#include "digging/cabin.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"

namespace ws {

WS_REFLECT(Cabin, t) {
  t.field("Door_Left", &Cabin::Door_Left)
      .field("keyLeftDoor", &Cabin::keyLeftDoor)
      .field("angelFB_LeftDoor", &Cabin::angelFB_LeftDoor)
      .field("smooth", &Cabin::smooth)
      .field("tRotationLeft_Door", &Cabin::tRotationLeft_Door)
      .field("a", &Cabin::a)
      .field("Door_Right", &Cabin::Door_Right)
      .field("keyRightDoor", &Cabin::keyRightDoor)
      .field("angelFB_RightDoor", &Cabin::angelFB_RightDoor)
      .field("tRotationRight_Door", &Cabin::tRotationRight_Door)
      .field("b", &Cabin::b)
      .field("Window_Left", &Cabin::Window_Left)
      .field("keyLeftWindow", &Cabin::keyLeftWindow)
      .field("angelFB_LeftWindow", &Cabin::angelFB_LeftWindow)
      .field("tRotationLeft_Window", &Cabin::tRotationLeft_Window)
      .field("c", &Cabin::c)
      .field("Window_Right", &Cabin::Window_Right)
      .field("keyRightWindow", &Cabin::keyRightWindow)
      .field("angelFB_RightWindow", &Cabin::angelFB_RightWindow)
      .field("tRotationRight_Window", &Cabin::tRotationRight_Window)
      .field("d", &Cabin::d)
      .field("sound_Door", &Cabin::sound_Door)
      .field("doorS", &Cabin::doorS);
}

// Presses go left door, right door, left window, right window.
const Cabin::Part Cabin::kParts[4] = {
    {&Cabin::Door_Left, &Cabin::keyLeftDoor, &Cabin::angelFB_LeftDoor, &Cabin::tRotationLeft_Door,
     &Cabin::a, "Door_Left"},
    {&Cabin::Door_Right, &Cabin::keyRightDoor, &Cabin::angelFB_RightDoor,
     &Cabin::tRotationRight_Door, &Cabin::b, "Door_Right"},
    {&Cabin::Window_Left, &Cabin::keyLeftWindow, &Cabin::angelFB_LeftWindow,
     &Cabin::tRotationLeft_Window, &Cabin::c, "Window_Left"},
    {&Cabin::Window_Right, &Cabin::keyRightWindow, &Cabin::angelFB_RightWindow,
     &Cabin::tRotationRight_Window, &Cabin::d, "Window_Right"},
};

void Cabin::Start() {
  // The scene pose is the closed pose.
  for (const Part& part : kParts) {
    // An unset part is reported here; the easing loop in Update then skips it without a further
    // report.
    if (const GameObject* o = (this->*part.object).get())
      this->*part.target = o->transform().localRotation();
    else
      reportMissing(part.field);
  }
  sound_Door = getComponent<AudioSource>();
}

void Cabin::Update() {
  const Input& input = engine().require<Input>();
  for (const Part& part : kParts) {
    if (!input.getKeyDown(this->*part.key)) continue;
    bool& closed = this->*part.closed;
    const float angle = closed ? this->*part.angle : -(this->*part.angle);
    // The turn is applied to the old target, not to the pose on screen, so a press in mid-swing
    // still ends at the open or closed pose. With an angle of 90 the target goes 90 degrees out on
    // one press and 90 back on the next.
    this->*part.target = this->*part.target * angleAxis(angle, Vec3(0, 1, 0));
    closed = !closed;
    if (sound_Door && doorS) sound_Door->playOneShot(doorS, 0.7f);
  }
  // Easing goes right door, left door, right window, left window.
  const float t = clamp01(smooth * 10 * engine().time().deltaTime);
  // Each part covers a share t of the turn that remains: smooth 0.3 and a 0.02 s frame give 0.06.
  // The clamp stops a long frame from carrying a part past its target.
  for (int i : {1, 0, 3, 2}) {
    const Part& part = kParts[i];
    if (GameObject* o = (this->*part.object).get())
      o->transform().setLocalRotation(nlerp(o->transform().localRotation(), this->*part.target, t));
  }
}

}  // namespace ws
