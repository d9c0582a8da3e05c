/*
 * A selectable widget with three events, which code such as ButtonKey invokes.
 */
#pragma once
#include "engine/core/widget_event.h"
#include "engine/ui/selectable.h"

namespace ws {

class Button : public Selectable {
  WS_TYPE(Button, Selectable)
  WidgetEvent onClick;
  WidgetEvent onPointerDown;
  WidgetEvent onPointerUp;
};

}  // namespace ws
