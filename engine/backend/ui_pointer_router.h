#pragma once
#include <map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/service.h"

namespace ws {

class Dropdown;
class Engine;
class GameObject;
class Recorder;
class Selectable;

// Takes the window's pointers (the mouse, each finger) to the widgets under them, as a
// player's hand would: a held button gets onPointerDown on press and onPointerUp on
// release, and onClick when released over it; a toggle flips and a dropdown opens on a
// release over it; sliders, and widgets with their own drag hook, follow the drag. Points are
// screen pixels, origin bottom-left, on a screen of screenSize.
class UiPointerRouter : public System {
 public:
  explicit UiPointerRouter(Engine& engine) : engine_(engine) {}
  SystemOrder order() const override { return SystemOrder::UiPointer; }
  void beginFrame() override;
  void sceneUnloading() override;

  void setScreenSize(Vec2 size) { screenSize_ = size; }
  Vec2 screenSize() const { return screenSize_; }
  void setRecorder(Recorder* recorder) { recorder_ = recorder; }

  // True when the pointer landed on a widget (the widget has it until it is let go).
  bool pointerDown(int pointer, Vec2 point);
  void pointerMove(int pointer, Vec2 point);
  void pointerUp(int pointer, Vec2 point);
  // Lets go of every pointer without clicks (the window lost focus).
  void cancelAll();

  bool pressed(const GameObject& widget) const;
  Dropdown* openDropdown() const;

 private:
  struct Held {
    Ref<GameObject> widget;
  };
  // Widgets with a drag hook follow it; sliders are moved here.
  void followDrag(GameObject& widget, Vec2 point);
  void recordState(const Selectable& widget);
  void release(GameObject& widget, Vec2 point, bool inside);
  bool chooseFromOpenDropdown(Vec2 point);

  Engine& engine_;
  Vec2 screenSize_{1280, 720};
  std::map<int, Held> held_;
  std::vector<Ref<GameObject>> clicks_;
  Ref<GameObject> openDropdown_;
  Recorder* recorder_ = nullptr;
};

}  // namespace ws
