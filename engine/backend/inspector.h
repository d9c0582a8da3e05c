#pragma once
#include "engine/backend/inspector_field_editor.h"
#include "engine/backend/inspector_frame_times.h"
#include "engine/core/object.h"

namespace ws {

class Engine;
class GameObject;

// The in-game inspector (F1): the object tree with active flags, the selected object's
// transform and components with every reflected field, editable while the game runs, and
// a graph of the frame times.
class Inspector {
 public:
  explicit Inspector(Engine& engine) : engine_(engine), fields_(engine) {}

  bool visible() const { return visible_; }
  void toggle() { visible_ = !visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  void frameTime(float seconds) { times_.add(seconds); }

  GameObject* selected() const { return selected_.get(); }
  void select(GameObject* object) { selected_.reset(object); }
  InspectorFieldEditor& fields() { return fields_; }

  // Between ImGui's NewFrame and Render.
  void draw();

 private:
  void drawTree(GameObject& object);
  void drawSelected(GameObject& object);
  void drawFrameTimes();

  Engine& engine_;
  InspectorFieldEditor fields_;
  InspectorFrameTimes times_;
  Ref<GameObject> selected_;
  bool visible_ = false;
};

}  // namespace ws
