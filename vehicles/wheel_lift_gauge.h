#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class Image;
class OrvikTruckController;

// The tow truck's lift on the HUD: a bar that fills as the body rises on its wheel mounts,
// empty at the top mount (body down) and full at the bottom one (body fully raised).
class WheelLiftGauge : public Component {
  WS_TYPE(WheelLiftGauge, Component)
  Ref<OrvikTruckController> truck;
  Ref<Image> bar;

  void LateUpdate() override;
};

}  // namespace ws
