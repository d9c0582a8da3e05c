#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class TruckTrailer;

// Shows its icon object (picture and label) while any of the trailers is coupled, so the
// HUD tells towing from a trailer merely within reach.
class CouplingIcon : public Component {
  WS_TYPE(CouplingIcon, Component)
  std::vector<Ref<TruckTrailer>> trailers;
  Ref<GameObject> icon;

  void LateUpdate() override;
};

}  // namespace ws
