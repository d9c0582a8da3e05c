#pragma once
#include "engine/core/component.h"
#include "engine/core/widget_event.h"

namespace ws {

// A question before a step that cannot be undone: `Open` shows the dialog (this object),
// `Confirm` takes the step (`onConfirm`) and closes it, `Cancel` only closes it.
class ConfirmDialog : public Component {
  WS_TYPE(ConfirmDialog, Component)
  WidgetEvent onConfirm;

  void Open();
  void Confirm();
  void Cancel();
};

}  // namespace ws
