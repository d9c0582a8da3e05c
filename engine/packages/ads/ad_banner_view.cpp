/*
 * Builds a banner advert and controls when it is seen. The object starts with its canvas off;
 * LoadAd starts a routine that sets loaded after the network's delay. Loading, Show and Hide each
 * change a flag and then call refresh, which works out the canvas state from both flags, so they
 * can come in either order.
 */
#include "engine/packages/ads/ad_banner_view.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/ads/ad_ui.h"
#include "engine/ui/canvas.h"

namespace ws {

WS_REFLECT(AdBannerView, t) {
  t.field("adUnitId", &AdBannerView::adUnitId)
      .field("adSize", &AdBannerView::adSize)
      .field("adPosition", &AdBannerView::adPosition)
      .field("loaded", &AdBannerView::loaded)
      .field("hidden", &AdBannerView::hidden)
      .method("Show", &AdBannerView::Show)
      .method("Hide", &AdBannerView::Hide)
      .method("Destroy", &AdBannerView::Destroy);
}

namespace {

Vec2 sizeOf(AdSize size) {
  switch (size) {
    case AdSize::LargeBanner:
      return {640, 200};
    case AdSize::MediumRectangle:
      return {600, 500};
    case AdSize::Banner:
      // Shares the return below, which also covers a value outside the enum.
      break;
  }
  return {640, 100};
}

}  // namespace

AdBannerView* AdBannerView::create(Engine& engine, const std::string& adUnitId, AdSize size,
                                   AdPosition position) {
  GameObject* root = engine.createObject("AdBanner");
  auto* canvas = root->addComponent<Canvas>();
  canvas->sortingOrder = 500;
  canvas->setEnabled(false);  // nothing to show until the creative has loaded
  // One number serves as anchor and pivot height, so the banner's own edge meets the screen's: 1
  // for Top, 0 for Bottom.
  const float edge = position == AdPosition::Top ? 1.0f : 0.0f;
  addAdWidget(engine, *root, "Creative",
              {{0.5f, edge}, {0.5f, edge}, {0.5f, edge}, {0, 0}, sizeOf(size)},
              {0.15f, 0.35f, 0.6f, 1}, "Advertisement", 28);
  auto* view = root->addComponent<AdBannerView>();
  view->adUnitId = adUnitId;
  view->adSize = size;
  view->adPosition = position;
  return view;
}

void AdBannerView::LoadAd(const AdRequest&) {
  // Counted when asked for, so requests that end up unfilled are included.
  ++engine().require<AdNetwork>().requests;
  startRoutine(load(), "Load");
}

Routine AdBannerView::load() {
  AdNetwork& network = engine().require<AdNetwork>();
  co_await WaitForSeconds{network.loadDelay};
  // Read after the wait, so a change of fill during the delay still decides the outcome.
  if (!network.fill) co_return;  // failed loads are not retried
  loaded = true;
  refresh();
}

void AdBannerView::Show() {
  hidden = false;
  refresh();
}

void AdBannerView::Hide() {
  hidden = true;
  refresh();
}

// Removes the whole banner object, not just this component.
void AdBannerView::Destroy() { engine().destroy(&gameObject()); }

void AdBannerView::refresh() {
  // A banner hidden while loading stays off when loaded turns true, until Show clears the flag.
  if (Canvas* canvas = getComponent<Canvas>()) canvas->setEnabled(loaded && !hidden);
}

}  // namespace ws
