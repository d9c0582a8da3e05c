#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/packages/ads/ad_network.h"

namespace ws {

// A full-screen advert with a close button, on a canvas above every other.
class InterstitialAd : public Component {
  WS_TYPE(InterstitialAd, Component)
  using ClosedHandler = std::function<void(Object* sender, const AdEventArgs& args)>;

  std::string adUnitId;
  bool loaded = false;
  bool showing = false;

  // A new interstitial object at the root of the scene; it ends with the scene.
  static InterstitialAd* create(Engine& engine, const std::string& adUnitId);
  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded; }
  void Show();
  // The player's close button: hides the advert and sends the closed notification.
  void Close();
  void Destroy();
  void onAdClosed(ClosedHandler handler) { closed_.push_back(std::move(handler)); }

 private:
  Routine load();
  std::vector<ClosedHandler> closed_;
};

}  // namespace ws
