/*
 * Builds a full-screen advert and runs its cycle of loading, showing and closing. LoadAd sets
 * loaded after the network's delay, Show needs that flag, and Close clears it before telling the
 * handlers. Another showing therefore needs another LoadAd.
 */
#include "engine/packages/ads/interstitial_ad.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/ads/ad_ui.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"

namespace ws {

WS_REFLECT(InterstitialAd, t) {
  t.field("adUnitId", &InterstitialAd::adUnitId)
      .field("loaded", &InterstitialAd::loaded)
      .field("showing", &InterstitialAd::showing)
      .method("Show", &InterstitialAd::Show)
      .method("Close", &InterstitialAd::Close)
      .method("Destroy", &InterstitialAd::Destroy);
}

InterstitialAd* InterstitialAd::create(Engine& engine, const std::string& adUnitId) {
  GameObject* root = engine.createObject("AdInterstitial");
  auto* canvas = root->addComponent<Canvas>();
  canvas->sortingOrder = 1000;  // above every game canvas
  canvas->setEnabled(false);
  addAdWidget(engine, *root, "Backdrop", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
              {0.05f, 0.05f, 0.08f, 0.96f});
  addAdWidget(engine, *root, "Creative",
              {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {800, 450}},
              {0.15f, 0.35f, 0.6f, 1}, "Advertisement", 40);
  // Anchor and pivot both sit in the top right corner, so the offset of -20, -20 moves the button
  // inwards from it.
  GameObject* close =
      addAdWidget(engine, *root, "Close", {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {80, 80}},
                  {0.8f, 0.2f, 0.2f, 1}, "X", 36);
  auto* ad = root->addComponent<InterstitialAd>();
  ad->adUnitId = adUnitId;
  // The listener checks this Ref before use, so a click does nothing once the advert is gone.
  Ref<InterstitialAd> owner(ad);
  close->addComponent<Button>()->onClick.addListener([owner](const Json&) {
    if (owner) owner->Close();
  });
  return ad;
}

void InterstitialAd::LoadAd(const AdRequest&) {
  ++engine().require<AdNetwork>().requests;
  startRoutine(load(), "Load");
}

Routine InterstitialAd::load() {
  AdNetwork& network = engine().require<AdNetwork>();
  co_await WaitForSeconds{network.loadDelay};
  // Read after the wait, so fill counts as it stands when the delay ends.
  if (network.fill) loaded = true;  // failed loads are not retried
}

void InterstitialAd::Show() {
  // A call before loading has finished is dropped, not remembered; the caller has to show again
  // later.
  if (!loaded || showing) return;
  showing = true;
  if (Canvas* canvas = getComponent<Canvas>()) canvas->setEnabled(true);
}

void InterstitialAd::Close() {
  // A second call sends no second notification.
  if (!showing) return;
  showing = false;
  loaded = false;  // an interstitial is shown once
  if (Canvas* canvas = getComponent<Canvas>()) canvas->setEnabled(false);
  // Handlers may destroy this advert; they run from a copy.
  const auto handlers = closed_;
  // Flags and canvas are settled by now, so a handler can already call LoadAd for the next advert.
  // A handler added during this loop waits for the next close.
  for (const auto& handler : handlers) handler(this, AdEventArgs{});
}

void InterstitialAd::Destroy() {
  // No later Close can notify anyone, though a loop already running in Close finishes its own
  // copy.
  closed_.clear();
  engine().destroy(&gameObject());
}

}  // namespace ws
