#pragma once
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/service.h"

namespace ws {

class Engine;
class GameObject;
class Selectable;

// The pointer's way into the widgets, shared by the window backend and the scenario runner.
// Every action is queued and acts at the next frame's input step, as a player's would.
class UiSystem : public System {
 public:
  explicit UiSystem(Engine& engine) : engine_(engine) {}
  SystemOrder order() const override { return SystemOrder::UiQueue; }
  void beginFrame() override;
  void sceneUnloading() override { queue_.clear(); }

  // Down and up inside one frame: fires onPointerDown, onPointerUp and onClick of a button,
  // flips a toggle.
  void click(GameObject& widget);
  void pointerDown(GameObject& widget);
  void pointerUp(GameObject& widget);
  // Set the value and fire onValueChanged when it changed.
  void setToggle(GameObject& widget, bool on);
  void setDropdown(GameObject& widget, int value);
  void setSlider(GameObject& widget, float value);

  // Whether a widget's object takes pointer events now: active, under enabled canvases only.
  static bool receivesEvents(const GameObject& object, std::string* why = nullptr);
  // The top-most enabled, interactable widget under a screen point (pixels, origin
  // bottom-left) of a screen `screenSize` pixels wide and high; null when there is none.
  Selectable* hitTest(Vec2 point, Vec2 screenSize);

 private:
  enum class Action { Click, Down, Up, Toggle, Dropdown, Slider };
  struct Queued {
    Action action;
    Ref<GameObject> target;
    Json value;
  };
  void queue(Action action, GameObject& widget, Json value = Json());
  void act(const Queued& q);

  Engine& engine_;
  std::vector<Queued> queue_;
};

}  // namespace ws
