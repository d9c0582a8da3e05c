/*
 * Turns pointer and value actions on widgets into calls on their components. The public methods
 * only append a record to queue_; beginFrame takes the whole queue and hands each record to act,
 * which drops a destroyed target, warns about one that cannot receive events, and otherwise calls
 * the widget it finds. hitTest works apart from the queue but applies the same conditions, so a
 * widget it returns is one that act would accept at that moment.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_layout.h"

namespace ws {

namespace {

// Indexed by the numeric value of UiSystem::Action, so the names must stay in the order of that
// enum: Click is 0 and gives "click", Slider is 5 and gives "slider". The index is not checked, so
// a new action needs its name here at the same position.
const char* actionName(int action) {
  static const char* const names[] = {"click",  "pointerDown", "pointerUp",
                                      "toggle", "dropdown",    "slider"};
  return names[action];
}

// Null stands for a missing, a disabled and a non-interactable widget alike; act reports all three
// with one warning.
template <class W>
W* usable(GameObject& object) {
  W* w = object.getComponent<W>();
  return w && w->enabled() && w->interactable ? w : nullptr;
}

}  // namespace

// Holding the target as a Ref lets act see null once the object is destroyed, where a plain
// pointer would dangle.
void UiSystem::queue(Action action, GameObject& widget, Json value) {
  queue_.push_back({action, Ref<GameObject>(&widget), std::move(value)});
}

void UiSystem::click(GameObject& widget) { queue(Action::Click, widget); }
void UiSystem::pointerDown(GameObject& widget) { queue(Action::Down, widget); }
void UiSystem::pointerUp(GameObject& widget) { queue(Action::Up, widget); }
void UiSystem::setToggle(GameObject& widget, bool on) { queue(Action::Toggle, widget, on); }
void UiSystem::setDropdown(GameObject& widget, int value) {
  queue(Action::Dropdown, widget, value);
}
void UiSystem::setSlider(GameObject& widget, float value) { queue(Action::Slider, widget, value); }

void UiSystem::beginFrame() {
  // Calls may queue more (a button that clicks another); those wait for the next frame.
  std::vector<Queued> due;
  // Looping over a local vector also keeps the iteration valid: a push_back into queue_ from a
  // callback could otherwise reallocate the storage being walked.
  due.swap(queue_);
  for (const Queued& q : due) act(q);
}

// Writes `why` only when it returns false, and accepts null from callers that need just the
// answer.
bool UiSystem::receivesEvents(const GameObject& object, std::string* why) {
  if (!object.activeInHierarchy()) {
    if (why) *why = "it is not active";
    return false;
  }
  // The walk starts at the object itself and goes up to the root, so one disabled canvas anywhere
  // on that path is enough to refuse. An object with no canvas at all passes here; hitTest rejects
  // it separately through rootCanvasOf.
  for (const GameObject* o = &object; o; o = o->parent())
    for (Canvas* c : o->getComponents<Canvas>())
      if (!c->enabled()) {
        if (why) *why = "its canvas " + o->path() + " is disabled";
        return false;
      }
  return true;
}

void UiSystem::act(const Queued& q) {
  GameObject* object = q.target.get();
  if (!object) return;  // destroyed since it was queued
  const char* name = actionName(static_cast<int>(q.action));
  std::string why;
  if (!receivesEvents(*object, &why)) {
    engine_.log().warning(std::string("Ignored ") + name + " on " + object->path() + ": " + why);
    return;
  }
  // Stays false when no usable widget took the action, which leads to the warning at the end.
  bool done = false;
  switch (q.action) {
    case Action::Click:
      // The button is tried first: on an object with both a usable button and a usable toggle, a
      // click fires the button and leaves the toggle as it is.
      if (Button* b = usable<Button>(*object)) {
        b->onPointerDown.invoke();
        b->onPointerUp.invoke();
        b->onClick.invoke();
        done = true;
      } else if (Toggle* t = usable<Toggle>(*object)) {
        t->setIsOn(!t->isOn());
        done = true;
      } else {
        // Other widgets (a dropdown, a slider, a joystick) take the press without an event.
        done = usable<Selectable>(*object) != nullptr;
      }
      break;
    case Action::Down:
      if (Button* b = usable<Button>(*object)) b->onPointerDown.invoke();
      // Judged by Selectable rather than Button, so pressing a widget that has no press event is
      // still accepted without a warning.
      done = usable<Selectable>(*object) != nullptr;
      break;
    case Action::Up:
      if (Button* b = usable<Button>(*object)) b->onPointerUp.invoke();
      done = usable<Selectable>(*object) != nullptr;
      break;
    case Action::Toggle:
      // The comma puts both the set and the `done` mark under the one `if`. The value read must
      // have the type the matching setter queued, here the bool from setToggle.
      if (Toggle* t = usable<Toggle>(*object)) t->setIsOn(q.value.get<bool>()), done = true;
      break;
    case Action::Dropdown:
      if (Dropdown* d = usable<Dropdown>(*object)) d->setValue(q.value.get<int>()), done = true;
      break;
    case Action::Slider:
      if (Slider* s = usable<Slider>(*object)) s->setValue(q.value.get<float>()), done = true;
      break;
  }
  if (!done)
    engine_.log().warning(std::string("Ignored ") + name + " on " + object->path() +
                          ": no enabled, interactable widget of that kind");
}

Selectable* UiSystem::hitTest(Vec2 point, Vec2 screenSize) {
  Selectable* best = nullptr;
  // Means nothing until `best` is set, so the first hit is taken whatever its order, even a
  // negative one.
  int bestOrder = 0;
  for (GameObject* o : engine_.scene().objectsInOrder()) {
    Selectable* s = o->getComponent<Selectable>();
    if (!s || !s->enabled() || !s->interactable || !receivesEvents(*o)) continue;
    Canvas* canvas = rootCanvasOf(*o);
    if (!canvas || !screenRectOf(*o, screenSize).contains(point)) continue;
    // Later in the tree draws later, so it is on top within one sorting order.
    if (!best || canvas->sortingOrder >= bestOrder) {
      // With hits of order 0, 2, 2 and 1 in tree order, the third wins: it ties with the second
      // and comes later, and the fourth is lower.
      best = s;
      bestOrder = canvas->sortingOrder;
    }
  }
  return best;
}

}  // namespace ws
