/*
 * Holds the index of the chosen option and notifies only when that index really changes.
 */
#include "engine/ui/dropdown.h"

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(Dropdown, t) {
  t.field("options", &Dropdown::options)
      .property("value", &Dropdown::value, &Dropdown::setValue)
      .field("onValueChanged", &Dropdown::onValueChanged)
      .method("setValue", &Dropdown::setValue);
}

void Dropdown::setValue(int value) {
  // With three options, 7 becomes 2 and -1 becomes 0.
  if (!options.empty()) value = clamp(value, 0, static_cast<int>(options.size()) - 1);
  if (value == value_) return;
  value_ = value;
  if (notifying()) onValueChanged.invoke(value_);
}

}  // namespace ws
