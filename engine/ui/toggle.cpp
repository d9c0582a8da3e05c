/*
 * Exposes the switch for reflection and notifies only when its state really flips and no scene is
 * being built.
 */
#include "engine/ui/toggle.h"

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(Toggle, t) {
  t.property("isOn", &Toggle::isOn, &Toggle::setIsOn)
      .field("onValueChanged", &Toggle::onValueChanged)
      .method("setIsOn", &Toggle::setIsOn);
}

void Toggle::setIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  if (notifying()) onValueChanged.invoke(isOn_);
}

}  // namespace ws
