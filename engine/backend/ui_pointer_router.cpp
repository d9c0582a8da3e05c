/*
 * Turns pointer presses, moves and releases into widget events. pointerDown finds the widget by
 * hit test and puts it in held_ under the pointer's number; moves and the release then go to that
 * widget wherever the pointer is. Button clicks wait in clicks_ until beginFrame invokes them,
 * while slider, toggle and dropdown changes go to UiSystem at once. A recorder, if set, is told of
 * these changes.
 */
#include "engine/backend/ui_pointer_router.h"

#include "engine/backend/recorder.h"
#include "engine/backend/ui_dropdown_list.h"
#include "engine/core/engine.h"
#include "engine/core/json.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_system.h"

namespace ws {
namespace {

template <class W>
W* usable(GameObject& object) {
  W* w = object.getComponent<W>();
  return w && w->enabled() && w->interactable ? w : nullptr;
}

}  // namespace

void UiPointerRouter::sceneUnloading() {
  held_.clear();
  clicks_.clear();
  openDropdown_.reset();
}

// Checked anew on each call, so a list whose dropdown is destroyed, disabled or stops receiving
// events counts as closed.
Dropdown* UiPointerRouter::openDropdown() const {
  GameObject* o = openDropdown_.get();
  return o && UiSystem::receivesEvents(*o) ? usable<Dropdown>(*o) : nullptr;
}

bool UiPointerRouter::pressed(const GameObject& widget) const {
  for (const auto& [pointer, held] : held_)
    if (held.widget.get() == &widget) return true;
  return false;
}

bool UiPointerRouter::chooseFromOpenDropdown(Vec2 point) {
  Dropdown* dropdown = openDropdown();
  // Closed only after the dropdown is read, as openDropdown would return null otherwise. Whatever
  // the press hits, the list doesn't outlast it.
  openDropdown_.reset();
  if (!dropdown) return false;
  GameObject& object = dropdown->gameObject();
  const auto rows = dropdownItemRects(screenRectOf(object, screenSize_),
                                      static_cast<int>(dropdown->options.size()));
  for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    if (rows[i].contains(point)) {
      engine_.require<UiSystem>().setDropdown(object, i);
      if (recorder_) recorder_->widget({{"dropdown", object.path()}, {"value", i}});
      break;
    }
  return true;  // a press anywhere while the list is open only closes it
}

bool UiPointerRouter::pointerDown(int pointer, Vec2 point) {
  // A pointer pressed again while it holds a widget (its release was never seen) lets that
  // widget go first, so a held button never stays down.
  if (auto it = held_.find(pointer); it != held_.end()) {
    // The reference is copied because erasing the entry destroys it. The entry goes first so that
    // this pointer no longer counts as holding the widget during the release.
    Ref<GameObject> before = it->second.widget;
    held_.erase(it);
    if (GameObject* w = before.get()) release(*w, point, false);
  }
  // An open list takes the press before any widget under it, and the pointer then holds nothing,
  // so its release does nothing.
  if (chooseFromOpenDropdown(point)) return true;
  Selectable* hit = engine_.require<UiSystem>().hitTest(point, screenSize_);
  if (!hit) return false;
  GameObject& widget = hit->gameObject();
  held_[pointer] = {Ref<GameObject>(&widget)};
  if (usable<Button>(widget)) {
    engine_.require<UiSystem>().pointerDown(widget);
    if (recorder_) recorder_->widget({{"pointerDown", widget.path()}});
  }
  // A slider jumps to the pressed point at once, without waiting for a move.
  followDrag(widget, point);
  return true;
}

void UiPointerRouter::pointerMove(int pointer, Vec2 point) {
  auto it = held_.find(pointer);
  if (it == held_.end()) return;
  if (GameObject* widget = it->second.widget.get()) followDrag(*widget, point);
}

void UiPointerRouter::pointerUp(int pointer, Vec2 point) {
  auto it = held_.find(pointer);
  if (it == held_.end()) return;
  Ref<GameObject> widget = it->second.widget;
  held_.erase(it);
  if (!widget) return;
  // Tests only the held widget's rectangle, so another widget lying over it doesn't stop the
  // click.
  const bool inside = screenRectOf(*widget, screenSize_).contains(point);
  release(*widget, point, inside);
}

void UiPointerRouter::cancelAll() {
  auto held = std::move(held_);
  held_.clear();
  for (auto& [pointer, h] : held)
    if (GameObject* widget = h.widget.get()) release(*widget, {-1e9f, -1e9f}, false);
}

void UiPointerRouter::recordState(const Selectable& widget) {
  if (!recorder_) return;
  Json step = widget.replayStep();
  if (!step.is_null()) recorder_->widgetState(widget.gameObject().path(), std::move(step));
}

void UiPointerRouter::followDrag(GameObject& widget, Vec2 point) {
  Selectable* own = usable<Selectable>(widget);
  if (own && own->drag(point, screenSize_)) {
    recordState(*own);
  } else if (Slider* slider = usable<Slider>(widget)) {
    const UiRect rect = screenRectOf(widget, screenSize_);
    if (rect.size().x <= 0) return;
    // Clamped, so a drag past an end stays at it: with the slider from x 100 to 300 and a range of
    // 0 to 10, x 150 gives t 0.25 and value 2.5.
    const float t = clamp01((point.x - rect.min.x) / rect.size().x);
    const float value = lerpUnclamped(slider->minValue(), slider->maxValue(), t);
    engine_.require<UiSystem>().setSlider(widget, value);
    if (recorder_) recorder_->widget({{"slider", widget.path()}, {"value", value}});
  }
}

// The first type that matches decides. A button gets its pointerUp inside or out, but a click only
// inside; a widget of another kind is offered letGo, and its state is recorded if that returns
// true.
void UiPointerRouter::release(GameObject& widget, Vec2, bool inside) {
  UiSystem& ui = engine_.require<UiSystem>();
  if (usable<Button>(widget)) {
    ui.pointerUp(widget);
    if (inside) clicks_.push_back(Ref<GameObject>(&widget));
    if (recorder_) recorder_->widget({{inside ? "click" : "pointerUp", widget.path()}});
  } else if (usable<Toggle>(widget)) {
    // Flipped when the queue acts, so two taps in one frame flip it back.
    if (!inside) return;
    ui.click(widget);
    if (recorder_) recorder_->widget({{"click", widget.path()}});
  } else if (usable<Dropdown>(widget)) {
    if (inside) openDropdown_.reset(&widget);
  } else if (Selectable* own = usable<Selectable>(widget); own && own->letGo()) {
    recordState(*own);
  }
}

void UiPointerRouter::beginFrame() {
  // The queue has just sent the releases; the clicks follow them in the same frame.
  auto clicks = std::move(clicks_);
  // The loop runs on the moved-out list, so a handler that unloads the scene, which clears
  // clicks_, doesn't disturb it.
  clicks_.clear();
  for (const Ref<GameObject>& ref : clicks) {
    GameObject* widget = ref.get();
    // An earlier handler in this loop may have destroyed or disabled the widget.
    if (!widget || !UiSystem::receivesEvents(*widget)) continue;
    if (Button* button = usable<Button>(*widget)) button->onClick.invoke();
  }
}

}  // namespace ws
