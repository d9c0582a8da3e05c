#pragma once
#include "engine/core/component.h"
#include "engine/core/json_fwd.h"
#include "engine/ui/ui_layout.h"

namespace ws {

class WidgetPainter;

// Base of every widget a pointer can act on; the hit test looks for these.
class Selectable : public Component {
  WS_TYPE(Selectable, Component)
  bool interactable = true;

  // Hooks of a widget that draws itself and follows a held pointer, so that the backend
  // paints and routes it without knowing its type. `rect` and `point` are screen pixels,
  // origin bottom-left; `scale` is the canvas's scale on this screen.
  // Drawn over the widget's image; `ownImage` when the scene gives it one.
  virtual void paint(WidgetPainter&, const UiRect& /*rect*/, float /*scale*/,
                     bool /*ownImage*/) const {}
  // A pointer held on the widget moved to `point`; true when the widget follows it.
  virtual bool drag(Vec2 /*point*/, Vec2 /*screenSize*/) { return false; }
  // The pointer that held it was let go; true when the widget took it.
  virtual bool letGo() { return false; }
  // The scenario step that puts the widget in its present state (a recorded session
  // replays it), or null when it has none.
  virtual Json replayStep() const;

 protected:
  // Widget notifications stay quiet while a scene is being built or copied: the loader sets
  // values before the targets of the calls exist.
  bool notifying() const;
};

}  // namespace ws
