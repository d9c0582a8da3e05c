/*
 * Polls its key in Update and passes a press to Back, which closes one dialog or fires onBack,
 * never both.
 */
#include "flow/back_key.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/input/input.h"

namespace ws {

WS_REFLECT(BackKey, t) {
  t.field("key", &BackKey::key)
      .field("dialogs", &BackKey::dialogs)
      .field("onBack", &BackKey::onBack)
      .method("Back", &BackKey::Back);
}

void BackKey::Update() {
  if (engine().require<Input>().getKeyDown(key)) Back();
}

void BackKey::Back() {
  // With dialogs 0 and 2 open, the first press closes 2 and the next closes 0.
  for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it)
    if (*it && (*it)->activeSelf()) return (*it)->setActive(false);
  onBack.invoke();
}

}  // namespace ws
