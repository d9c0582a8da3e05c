/*
 * Keeps edits in one list with `next_` as the cursor: those below it can be undone, those from it
 * on redone. done, undo and redo all write the document through place, while the scene's side runs
 * in the stored callbacks.
 */
#include "engine/editor/edit_history.h"

namespace ws {

void EditHistory::place(Json& document, const std::string& pointer, const Json& entry) {
  document[Json::json_pointer(pointer)] = entry;
}

void EditHistory::done(Edit edit, Json& document) {
  place(document, edit.pointer, edit.after);
  // Must come before `last` is taken, so that it is the latest edit still applied.
  edits_.resize(next_);
  Edit* last = edits_.empty() ? nullptr : &edits_.back();
  // A drag from 1 to 2, then 2 to 3, stays one edit: `before` 1 and the first undoWorld are kept,
  // `after` becomes 3.
  if (gestureOpen_ && last && !edit.gesture.empty() && last->gesture == edit.gesture &&
      last->pointer == edit.pointer) {
    // The same gesture goes on: one undo returns to where it began.
    last->after = std::move(edit.after);
    last->redoWorld = std::move(edit.redoWorld);
    return;
  }
  edits_.push_back(std::move(edit));
  next_ = edits_.size();
  gestureOpen_ = !edits_.back().gesture.empty();
}

bool EditHistory::undo(Json& document) {
  if (!canUndo()) return false;
  const Edit& e = edits_[--next_];
  if (e.undoWorld) e.undoWorld();
  place(document, e.pointer, e.before);
  // An edit made after an undo must not join the one now last.
  gestureOpen_ = false;
  return true;
}

bool EditHistory::redo(Json& document) {
  if (!canRedo()) return false;
  const Edit& e = edits_[next_++];
  if (e.redoWorld) e.redoWorld();
  place(document, e.pointer, e.after);
  gestureOpen_ = false;
  return true;
}

const std::string& EditHistory::undoLabel() const {
  static const std::string none;
  return canUndo() ? edits_[next_ - 1].label : none;
}

const std::string& EditHistory::redoLabel() const {
  static const std::string none;
  return canRedo() ? edits_[next_].label : none;
}

void EditHistory::clear() {
  edits_.clear();
  next_ = 0;
  gestureOpen_ = false;
}

}  // namespace ws
