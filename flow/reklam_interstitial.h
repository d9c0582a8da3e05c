#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class InterstitialAd;
struct AdEventArgs;

// Keeps one interstitial advert loaded and shows it on request once it is ready.
class ReklamInterstitial : public Component {
  WS_TYPE(ReklamInterstitial, Component)
  Ref<InterstitialAd> reklamObjesi;
  std::string adUnitId = "worksite-interstitial-unit";

  void Start() override;
  // Replaces the current advert with a freshly loading one; also the closed handler.
  void YeniReklamAl(Object* sender, const AdEventArgs& args);
  void YeniReklamAl();
  void ReklamAc(bool goster);
  // Waits, frame by frame, until the advert has loaded, then shows it.
  Routine ReklamiGoster();
};

}  // namespace ws
