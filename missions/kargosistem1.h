#pragma once
#include "missions/delivery_zone.h"

namespace ws {

// A delivery zone that counts loads and trailer decks; completing it with a "kargo2" load
// also hides the on-screen driving and crane controls.
class kargosistem1 : public DeliveryZone {
  WS_TYPE(kargosistem1, DeliveryZone)
  Ref<GameObject> arackontrol;
  Ref<GameObject> vinckontrol;
  Ref<GameObject> canvas;

 protected:
  std::span<const DeliveryRule> rules() const override;
  void hideControls() override;
};

}  // namespace ws
