/*
 * Registers the button's click, pointer-down and pointer-up events by name for reflection.
 */
#include "engine/ui/button.h"

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(Button, t) {
  t.field("onClick", &Button::onClick)
      .field("onPointerDown", &Button::onPointerDown)
      .field("onPointerUp", &Button::onPointerUp);
}

}  // namespace ws
