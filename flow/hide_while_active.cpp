/*
 * Hides the listed objects on enable and brings back just those on disable, with hidden_ as the
 * record between the two.
 */
#include "flow/hide_while_active.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(HideWhileActive, t) { t.field("objects", &HideWhileActive::objects); }

void HideWhileActive::OnEnable() {
  for (std::size_t i = 0; i < objects.size(); ++i) {
    if (!objects[i]) {
      reportMissing("objects[" + std::to_string(i) + "]");
      continue;
    }
    // This also keeps an object listed twice from being recorded twice.
    if (!objects[i]->activeSelf()) continue;
    objects[i]->setActive(false);
    hidden_.push_back(objects[i]);
  }
}

void HideWhileActive::OnDisable() {
  for (auto& object : hidden_)
    if (object) object->setActive(true);
  hidden_.clear();
}

}  // namespace ws
