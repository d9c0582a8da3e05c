/*
 * Supplies the rules that DeliveryZone matches by tag, and the step that hides the controls on
 * completion.
 */
#include "missions/kargosistem1.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(kargosistem1, t) {
  t.field("arackontrol", &kargosistem1::arackontrol)
      .field("vinckontrol", &kargosistem1::vinckontrol)
      .field("canvas", &kargosistem1::canvas);
}

std::span<const DeliveryRule> kargosistem1::rules() const {
  static constexpr DeliveryRule table[] = {
      {.tag = "Cargo"},
      {.tag = "OnCargoTrailer"},
      {.tag = "kargo2", .hidesControls = true},
  };
  return table;
}

// Reached only by a "kargo2" load that brings the count to `kargosayisi` or beyond: with a goal of
// 3, a third load tagged "Cargo" shows `finish` but leaves the controls up.
void kargosistem1::hideControls() {
  const std::pair<const char*, const Ref<GameObject>*> controls[] = {
      {"arackontrol", &arackontrol}, {"vinckontrol", &vinckontrol}, {"canvas", &canvas}};
  // Each reference is tested by itself, so an empty one is reported and the others are still
  // hidden.
  for (const auto& [name, object] : controls) {
    if (*object)
      (*object)->setActive(false);
    else
      reportMissing(name);
  }
}

}  // namespace ws
