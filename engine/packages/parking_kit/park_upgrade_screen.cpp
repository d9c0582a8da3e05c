#include "engine/packages/parking_kit/park_upgrade_screen.h"

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"

namespace ws {

WS_REFLECT(ParkUpgradeScreen, t) {
  t.field("maxLevel", &ParkUpgradeScreen::maxLevel)
      .field("enginePrices", &ParkUpgradeScreen::enginePrices)
      .field("speedPrices", &ParkUpgradeScreen::speedPrices)
      .field("brakePrices", &ParkUpgradeScreen::brakePrices)
      .field("engineText", &ParkUpgradeScreen::engineText)
      .field("speedText", &ParkUpgradeScreen::speedText)
      .field("brakeText", &ParkUpgradeScreen::brakeText)
      .field("moneyText", &ParkUpgradeScreen::moneyText)
      .method("Refresh", &ParkUpgradeScreen::Refresh)
      .method("BuyEngine", &ParkUpgradeScreen::BuyEngine)
      .method("BuySpeed", &ParkUpgradeScreen::BuySpeed)
      .method("BuyBrake", &ParkUpgradeScreen::BuyBrake);
}

void ParkUpgradeScreen::Start() { Refresh(); }

void ParkUpgradeScreen::Refresh() {
  Prefs& prefs = engine().require<Prefs>();
  const std::string truck = std::to_string(prefs.getInt("TruckID"));
  const auto show = [&](const Ref<Text>& text, const char* word) {
    if (text)
      text->text = std::to_string(prefs.getInt(word + truck)) + " / " + std::to_string(maxLevel);
  };
  show(engineText, "Engine");
  show(speedText, "Speed");
  show(brakeText, "Brake");
  if (moneyText) moneyText->text = std::to_string(prefs.getInt("Coins")) + " $";
}

void ParkUpgradeScreen::BuyEngine() { buy("Engine", enginePrices); }
void ParkUpgradeScreen::BuySpeed() { buy("Speed", speedPrices); }
void ParkUpgradeScreen::BuyBrake() { buy("Brake", brakePrices); }

void ParkUpgradeScreen::buy(const char* word, const std::vector<int>& prices) {
  Prefs& prefs = engine().require<Prefs>();
  const std::string key = word + std::to_string(prefs.getInt("TruckID"));
  const int level = prefs.getInt(key);
  if (level < 0 || level >= maxLevel) return;  // already at the top step
  if (level >= static_cast<int>(prices.size())) {
    log().once("upgrade:" + std::string(word), gameObject().path() +
                                                   ": ParkUpgradeScreen has no price for " + word +
                                                   " step " + std::to_string(level + 1));
    return;
  }
  const int coins = prefs.getInt("Coins");
  if (coins < prices[level]) return;  // not enough money: refused
  prefs.setInt("Coins", coins - prices[level]);
  prefs.setInt(key, level + 1);
  Refresh();
}

}  // namespace ws
