/*
 * Supplies the rule table and the arrow step that DeliveryZone::deliver runs for a counted load.
 */
#include "missions/kargo.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(kargo, t) { t.field("oks", &kargo::oks); }

std::span<const DeliveryRule> kargo::rules() const {
  // Static, because the returned span only points at the table and must outlive the call.
  static constexpr DeliveryRule table[] = {
      {.tag = "Cargo", .hidesArrow = true, .removesCollider = true},
      {.tag = "kargo2"},
  };
  return table;
}

void kargo::hideArrow() {
  if (oks)
    oks->setActive(false);
  else
    reportMissing("oks");
}

}  // namespace ws
