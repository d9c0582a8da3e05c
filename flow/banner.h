#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class AdBannerView;

// The banner advert at the top of the screen.
class banner : public Component {
  WS_TYPE(banner, Component)
  Ref<AdBannerView> reklamObjesi;
  bool reklamDurumu = false;
  std::string adUnitId = "worksite-banner-unit";

  void Start() override;
  void bannerac();
  void bannerkapat();
};

}  // namespace ws
