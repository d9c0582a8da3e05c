#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class ParkLevelManager;
class Text;
class Timer;

// The level's end, on the object a mission zone activates when the task is done (the
// result panel): the level is recorded as finished, the clock and the vehicle stop, and the
// panel shows the time and the stars. After the last level of a set the panel says so and
// offers the menu instead of a continue.
class LevelResult : public Component {
  WS_TYPE(LevelResult, Component)
  // Settings.
  Ref<ParkLevelManager> manager;
  Ref<Timer> timer;
  Ref<Text> timeText;
  std::vector<Ref<GameObject>> stars;    // the three star marks, in order
  Ref<GameObject> vehicle;               // its wheels are braked and their drive cut
  std::vector<Ref<Component>> controls;  // driving and machine controls, disabled
  std::vector<Ref<GameObject>> hide;     // on-screen controls, hidden
  Ref<GameObject> continueButton;        // hidden after the last level of the set
  Ref<GameObject> setDone;               // shown after the last level of the set
  std::string levelKey = "Talvoren";     // the set's selected-level key
  float brakeTorque = 20000.0f;

  // State.
  bool shown = false;
  int starCount = 0;

  void OnEnable() override;

 private:
  void stopVehicle();
  void showTime(float seconds);
  void showStars();
};

}  // namespace ws
