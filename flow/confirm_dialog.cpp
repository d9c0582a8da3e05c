/*
 * Shows its own object as a question and hides it on either answer, firing onConfirm for one of
 * them.
 */
#include "flow/confirm_dialog.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(ConfirmDialog, t) {
  t.field("onConfirm", &ConfirmDialog::onConfirm)
      .method("Open", &ConfirmDialog::Open)
      .method("Confirm", &ConfirmDialog::Confirm)
      .method("Cancel", &ConfirmDialog::Cancel);
}

void ConfirmDialog::Open() { gameObject().setActive(true); }

void ConfirmDialog::Confirm() {
  // Closing comes first, so a handler that opens this dialog again is not undone.
  gameObject().setActive(false);
  onConfirm.invoke();
}

void ConfirmDialog::Cancel() { gameObject().setActive(false); }

}  // namespace ws
