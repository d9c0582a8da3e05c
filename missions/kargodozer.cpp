/*
 * Replaces the parent's rule table so that a "Cargo" delivery also removes the box collider, while
 * the inherited hideControls still serves "kargo2".
 */
#include "missions/kargodozer.h"

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(kargodozer, t) {}

std::span<const DeliveryRule> kargodozer::rules() const {
  static constexpr DeliveryRule table[] = {
      {.tag = "Cargo", .removesCollider = true},
      {.tag = "OnCargoTrailer"},
      {.tag = "kargo2", .hidesControls = true},
  };
  return table;
}

}  // namespace ws
