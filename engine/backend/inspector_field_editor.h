#pragma once
#include <functional>
#include <string>

#include "engine/core/json_fwd.h"

namespace ws {

class Engine;
class Object;
struct FieldInfo;
class RefResolver;

// One reflected field as an ImGui control, read and written as JSON through the field's
// own get and set, so the inspector edits exactly what a scene or scenario would.
class InspectorFieldEditor {
 public:
  explicit InspectorFieldEditor(Engine& engine) : engine_(engine) {}
  // Draws the field of `owner`; a value the field refuses shows its reason under it.
  void edit(Object& owner, const FieldInfo& field);
  // The same for a value that is not an Object (a Transform), with the id of its owner.
  void edit(void* self, int ownerId, const FieldInfo& field);

  // When set, an edit goes through it (the level editor's history); false when it did not
  // take the value, which is then set directly.
  using Commit =
      std::function<bool(void* self, const FieldInfo& field, const Json& value, RefResolver& refs)>;
  void setCommit(Commit commit) { commit_ = std::move(commit); }

 private:
  Engine& engine_;
  std::string errorKey_;  // the field whose last edit failed
  std::string error_;
  Commit commit_;
};

}  // namespace ws
