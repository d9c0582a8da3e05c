#pragma once
#include "missions/delivery_zone.h"

namespace ws {

// A delivery zone with a guiding arrow; it takes one load tagged "Cargo", and any number
// tagged "kargo2".
class kargo : public DeliveryZone {
  WS_TYPE(kargo, DeliveryZone)
  Ref<GameObject> oks;

 protected:
  std::span<const DeliveryRule> rules() const override;
  void hideArrow() override;
};

}  // namespace ws
