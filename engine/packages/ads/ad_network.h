#pragma once
// The advertising layer the game talks to: banner views and interstitials for an ad unit,
// loaded with an ad request.
#include <string>
#include <vector>

#include "engine/core/service.h"

namespace ws {

class Engine;

// An ad request: no keywords and no targeting are ever sent.
struct AdRequest {
  std::vector<std::string> keywords;
  static AdRequest empty() { return {}; }
};

// Passed with every advert notification; carries nothing the game reads.
struct AdEventArgs {};

// Test double of the advertising network, which cannot be reached offline: every request
// is filled with a local placeholder creative after `loadDelay` seconds. `fill` false
// stands for a network that has no advert to give.
class AdNetwork : public Service {
 public:
  explicit AdNetwork(Engine&) {}
  float loadDelay = 0.5f;
  bool fill = true;
  int requests = 0;  // every load asked for, banner and interstitial
};

}  // namespace ws
