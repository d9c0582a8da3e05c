#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class Text;

// Shows the time since the level started as "MM : SS : hh".
class Timer : public Component {
  WS_TYPE(Timer, Component)
  Ref<Text> timerLabel;
  float starttime = 0.0f;
  float timecount = 0.0f;
  int minutes = 0;
  int seconds = 0;
  int fraction = 0;  // hundredths within the second
  float time = 0.0f;
  // Set by the level's end: the label keeps the time the level took.
  bool stopped = false;

  void Start() override;
  void Update() override;
  void Stop() { stopped = true; }
};

}  // namespace ws
