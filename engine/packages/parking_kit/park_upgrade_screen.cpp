/*
 * Shows and sells upgrade steps for the truck that is currently selected in the saved store. The
 * three Buy methods share buy(), which gets the key name as a member pointer along with the
 * matching price list. The screen keeps no copy of levels or money: Refresh and buy() read them
 * from Prefs each time, and a completed purchase ends in Refresh so the texts match the store.
 */
#include "engine/packages/parking_kit/park_upgrade_screen.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/parking_kit/park_saved_keys.h"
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
  const ParkSavedKeys* keys = ParkSavedKeys::of(*this);
  if (!keys) return;
  Prefs& prefs = engine().require<Prefs>();
  // The truck number ends the level key, so each truck has its own levels: a key name of
  // "engineUpgrade" and truck 2 read "engineUpgrade2".
  const std::string truck = std::to_string(prefs.getInt(keys->vehicle));
  const auto show = [&](const Ref<Text>& text, const std::string& word) {
    // Texts are optional; an unset one is skipped and does not affect the others.
    if (text)
      text->text = std::to_string(prefs.getInt(word + truck)) + " / " + std::to_string(maxLevel);
  };
  show(engineText, keys->engineUpgrade);
  show(speedText, keys->speedUpgrade);
  show(brakeText, keys->brakeUpgrade);
  if (moneyText) moneyText->text = std::to_string(prefs.getInt(keys->money)) + " $";
}

void ParkUpgradeScreen::BuyEngine() { buy(&ParkSavedKeys::engineUpgrade, enginePrices); }
void ParkUpgradeScreen::BuySpeed() { buy(&ParkSavedKeys::speedUpgrade, speedPrices); }
void ParkUpgradeScreen::BuyBrake() { buy(&ParkSavedKeys::brakeUpgrade, brakePrices); }

void ParkUpgradeScreen::buy(std::string ParkSavedKeys::*word, const std::vector<int>& prices) {
  const ParkSavedKeys* keys = ParkSavedKeys::of(*this);
  if (!keys) return;
  Prefs& prefs = engine().require<Prefs>();
  // Uses the truck selected at the time of the purchase, which may differ from the one shown if
  // the selection changed since the last Refresh.
  const std::string key = keys->*word + std::to_string(prefs.getInt(keys->vehicle));
  const int level = prefs.getInt(key);
  // Refusing negative levels here, and levels past the price list below, keeps prices[level] in
  // range.
  if (level < 0 || level >= maxLevel) return;  // already at the top step
  if (level >= static_cast<int>(prices.size())) {
    log().once("upgrade:" + keys->*word, gameObject().path() +
                                             ": ParkUpgradeScreen has no price for " + keys->*word +
                                             " step " + std::to_string(level + 1));
    return;
  }
  const int coins = prefs.getInt(keys->money);
  if (coins < prices[level]) return;  // not enough money: refused
  // The level before the purchase picks the price: at level 1 with the default engine prices the
  // step costs 400, so 1000 coins become 600 and the level becomes 2.
  prefs.setInt(keys->money, coins - prices[level]);
  prefs.setInt(key, level + 1);
  Refresh();
}

}  // namespace ws
