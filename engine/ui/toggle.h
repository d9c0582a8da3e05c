#pragma once
#include "engine/core/widget_event.h"
#include "engine/ui/selectable.h"

namespace ws {

// An on/off switch; a change of isOn, by the player or by code, fires onValueChanged.
class Toggle : public Selectable {
  WS_TYPE(Toggle, Selectable)
  WidgetEvent onValueChanged;

  bool isOn() const { return isOn_; }
  void setIsOn(bool on);

 private:
  bool isOn_ = true;
};

}  // namespace ws
