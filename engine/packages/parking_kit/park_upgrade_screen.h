#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class ParkSavedKeys;
class Prefs;
class Text;

// The parking kit's upgrade screen: sells engine, speed and brake steps of the selected
// truck for money, under the scene's ParkSavedKeys.
class ParkUpgradeScreen : public Component {
  WS_TYPE(ParkUpgradeScreen, Component)
  int maxLevel = 3;
  // Price of the step from level i to i + 1.
  std::vector<int> enginePrices{200, 400, 800};
  std::vector<int> speedPrices{200, 400, 800};
  std::vector<int> brakePrices{150, 300, 600};
  // Show the selected truck's levels and the money, where set.
  Ref<Text> engineText;
  Ref<Text> speedText;
  Ref<Text> brakeText;
  Ref<Text> moneyText;

  void Start() override;
  void Refresh();

  void BuyEngine();
  void BuySpeed();
  void BuyBrake();

 private:
  void buy(std::string ParkSavedKeys::*word, const std::vector<int>& prices);
};

}  // namespace ws
