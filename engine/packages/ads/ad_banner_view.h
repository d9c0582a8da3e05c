#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/packages/ads/ad_network.h"

namespace ws {

WS_ENUM(AdSize, Banner, LargeBanner, MediumRectangle)
WS_ENUM(AdPosition, Top, Bottom)

// A banner advert on its own canvas. The creative shows once it has loaded and while the
// banner is not hidden.
class AdBannerView : public Component {
  WS_TYPE(AdBannerView, Component)
  std::string adUnitId;
  AdSize adSize = AdSize::Banner;
  AdPosition adPosition = AdPosition::Top;
  bool loaded = false;
  bool hidden = false;

  // A new banner object at the root of the scene; it ends with the scene.
  static AdBannerView* create(Engine& engine, const std::string& adUnitId, AdSize size,
                              AdPosition position);
  void LoadAd(const AdRequest& request);
  void Show();
  void Hide();
  void Destroy();

 private:
  Routine load();
  void refresh();
};

}  // namespace ws
