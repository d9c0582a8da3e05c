#pragma once
#include <string>
#include <vector>

#include "engine/core/widget_event.h"
#include "engine/ui/selectable.h"

namespace ws {

// A choice among options; a change of value, by the player or by code, fires onValueChanged.
class Dropdown : public Selectable {
  WS_TYPE(Dropdown, Selectable)
  std::vector<std::string> options;
  WidgetEvent onValueChanged;

  int value() const { return value_; }
  // Kept within the options when there are any.
  void setValue(int value);

 private:
  int value_ = 0;
};

}  // namespace ws
