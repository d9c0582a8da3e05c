#pragma once
#include "missions/kargosistem1.h"

namespace ws {

// The controls-hiding delivery zone that takes only one load tagged "Cargo".
class kargodozer : public kargosistem1 {
  WS_TYPE(kargodozer, kargosistem1)

 protected:
  std::span<const DeliveryRule> rules() const override;
};

}  // namespace ws
