/*
 * Holds a key and an axis in Input from a press to its release. The held flag pairs the two, so a
 * repeated press or release does nothing, and disabling the component ends a press that is still
 * open.
 */
#include "engine/ui/screen_control.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"

namespace ws {

WS_REFLECT(ScreenControl, t) {
  t.field("key", &ScreenControl::key)
      .field("axis", &ScreenControl::axis)
      .field("value", &ScreenControl::value)
      .field("held", &ScreenControl::held)
      .method("press", &ScreenControl::press)
      .method("release", &ScreenControl::release);
}

void ScreenControl::press() {
  if (held) return;
  held = true;
  Input& input = engine().require<Input>();
  // Either part may be left unset, and is then skipped here and in release.
  if (key != KeyCode::None) input.holdKey(key, true);
  if (!axis.empty()) input.holdAxis(axis, value, true);
}

void ScreenControl::release() {
  if (!held) return;
  held = false;
  Input& input = engine().require<Input>();
  if (key != KeyCode::None) input.holdKey(key, false);
  if (!axis.empty()) input.holdAxis(axis, value, false);
}

void ScreenControl::OnDisable() { release(); }

}  // namespace ws
