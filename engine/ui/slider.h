#pragma once
#include "engine/core/widget_event.h"
#include "engine/ui/selectable.h"

namespace ws {

// A value within minValue..maxValue; a change, by the player or by code, fires onValueChanged.
class Slider : public Selectable {
  WS_TYPE(Slider, Selectable)
  WidgetEvent onValueChanged;

  float value() const { return value_; }
  void setValue(float value);
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  // Moving a limit pulls the value inside it.
  void setMinValue(float v);
  void setMaxValue(float v);
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool whole);

 private:
  float limited(float v) const;
  float value_ = 0;
  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
};

}  // namespace ws
