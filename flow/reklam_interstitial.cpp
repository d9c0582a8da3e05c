/*
 * Loads an interstitial ahead of need: Start creates the first, and closing one creates its
 * successor. ReklamAc starts a routine that looks at `reklamObjesi` afresh on each frame, so it
 * also picks up an advert that was replaced while it waited.
 */
#include "flow/reklam_interstitial.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/ads/interstitial_ad.h"

namespace ws {

WS_REFLECT(ReklamInterstitial, t) {
  t.field("reklamObjesi", &ReklamInterstitial::reklamObjesi)
      .field("adUnitId", &ReklamInterstitial::adUnitId)
      .method("YeniReklamAl",
              static_cast<void (ReklamInterstitial::*)()>(&ReklamInterstitial::YeniReklamAl))
      .method("ReklamAc", &ReklamInterstitial::ReklamAc)
      .routine("ReklamiGoster", &ReklamInterstitial::ReklamiGoster);
}

void ReklamInterstitial::Start() { YeniReklamAl(); }

void ReklamInterstitial::YeniReklamAl() { YeniReklamAl(nullptr, AdEventArgs{}); }

void ReklamInterstitial::YeniReklamAl(Object*, const AdEventArgs&) {
  // The old advert is destroyed before the field is overwritten, while it can still be reached
  // from here.
  if (reklamObjesi) reklamObjesi->Destroy();
  reklamObjesi = InterstitialAd::create(engine(), adUnitId);
  // The closed handler may outlive this component, so it holds a Ref and tests it before the call.
  Ref<ReklamInterstitial> self(this);
  reklamObjesi->onAdClosed([self](Object* sender, const AdEventArgs& args) {
    if (self) self->YeniReklamAl(sender, args);
  });
  reklamObjesi->LoadAd(AdRequest::empty());
}

void ReklamInterstitial::ReklamAc(bool goster) {
  if (!goster) return;
  log().info("Çalıştı");
  startRoutine("ReklamiGoster");
}

Routine ReklamInterstitial::ReklamiGoster() {
  for (;;) {
    if (reklamObjesi && reklamObjesi->IsLoaded()) {
      reklamObjesi->Show();
      co_return;
    }
    co_await NextFrame{};
  }
}

}  // namespace ws
