/*
 * The reflected press and release handlers only flip a flag; the event itself is invoked from
 * Update while it is set.
 */
#include "vehicles/held_button_repeat.h"

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(HeldButtonRepeat, t) {
  t.field("whileHeld", &HeldButtonRepeat::whileHeld)
      .field("held", &HeldButtonRepeat::held)
      .hold("press", "release", &HeldButtonRepeat::held);
}

void HeldButtonRepeat::Update() {
  if (held) whileHeld.invoke();
}

}  // namespace ws
