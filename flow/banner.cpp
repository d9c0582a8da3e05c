/*
 * Creates an advert banner at the top of the screen on Start, and lets two reflected methods show
 * and hide it.
 */
#include "flow/banner.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/ads/ad_banner_view.h"

namespace ws {

WS_REFLECT(banner, t) {
  t.field("reklamObjesi", &banner::reklamObjesi)
      .field("reklamDurumu", &banner::reklamDurumu)
      .field("adUnitId", &banner::adUnitId)
      .method("bannerac", &banner::bannerac)
      .method("bannerkapat", &banner::bannerkapat);
}

void banner::Start() {
  reklamObjesi = AdBannerView::create(engine(), adUnitId, AdSize::Banner, AdPosition::Top);
  reklamObjesi->LoadAd(AdRequest::empty());
}

void banner::bannerac() {
  // The view is null until Start has run, so an earlier call does nothing.
  if (reklamObjesi) reklamObjesi->Show();
}

void banner::bannerkapat() {
  if (reklamObjesi) reklamObjesi->Hide();
  log().info("banner kapandı");
}

}  // namespace ws
