#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace ws {

// One edit of a level: the running scene's side as a pair of steps, and the document's side
// as the entry it changed, before and after.
struct Edit {
  std::string label;    // "Move Traffic Cone", shown beside undo
  std::string pointer;  // the entry of the scene document it changed
  Json before;          // that entry before the edit (discarded: it did not exist)
  Json after;           // and after it (discarded: it was removed)
  std::function<void()> undoWorld;
  std::function<void()> redoWorld;
  // Steps of one gesture (a drag, a held key) join one edit.
  std::string gesture;
};

// Undo and redo of every edit. An edit is recorded once it has been applied; undo puts both
// the scene and the document back, redo applies them again, and a new edit drops what could
// have been redone.
class EditHistory {
 public:
  void done(Edit edit, Json& document);
  bool undo(Json& document);
  bool redo(Json& document);
  bool canUndo() const { return next_ > 0; }
  bool canRedo() const { return next_ < edits_.size(); }
  const std::string& undoLabel() const;
  const std::string& redoLabel() const;
  // The next edit starts a new step even when it continues the same gesture.
  void endGesture() { gestureOpen_ = false; }
  void clear();

  static void place(Json& document, const std::string& pointer, const Json& entry);

 private:
  std::vector<Edit> edits_;
  std::size_t next_ = 0;
  bool gestureOpen_ = false;
};

}  // namespace ws
