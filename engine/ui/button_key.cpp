/*
 * Each update compares whether the key counts as held with down_, and only a difference between
 * the two invokes events on the button, so a long hold fires pointer down once.
 */
#include "engine/ui/button_key.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_system.h"

namespace ws {

WS_REFLECT(ButtonKey, t) {
  t.field("key", &ButtonKey::key).field("modifier", &ButtonKey::modifier);
}

void ButtonKey::Update() {
  Button* button = getComponent<Button>();
  if (!button || key == KeyCode::None) return;
  const Input& input = engine().require<Input>();
  const bool usable =
      button->enabled() && button->interactable && UiSystem::receivesEvents(gameObject());
  const bool held =
      usable && input.getKey(key) && (modifier == KeyCode::None || input.getKey(modifier));
  if (held && !down_) {
    down_ = true;
    button->onPointerDown.invoke();
  } else if (!held && down_) {
    letGo();
  }
}

void ButtonKey::OnDisable() {
  if (down_) letGo();
}

void ButtonKey::letGo() {
  // Cleared before the events run, so a handler that disables this component does not end the same
  // press twice.
  down_ = false;
  if (Button* button = getComponent<Button>()) {
    button->onPointerUp.invoke();
    button->onClick.invoke();
  }
}

}  // namespace ws
