#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class Slider;
class Text;

// Fills the statistics screen from the saved counters.
class Statistics : public Component {
  WS_TYPE(Statistics, Component)
  Ref<Text> TotalPassed;
  Ref<Text> TotalFailed;
  Ref<Text> PassedLevels;
  Ref<Text> TotalCollisions;
  Ref<Text> TotalScores;
  Ref<Text> levelXpTXT;
  Ref<Slider> levelXP;

  void Start() override;
  void LoadState();
};

}  // namespace ws
