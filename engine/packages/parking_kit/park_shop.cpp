/*
 * Sells one item for one truck against the saved money. Buy takes no arguments, so the truck, item
 * number and item kind must be set before it runs. It picks the price list by kind, checks the
 * balance, writes the new balance and the item's keys, and only then updates the lock, the window
 * and the money text.
 */
#include "engine/packages/parking_kit/park_shop.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/parking_kit/park_saved_keys.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"

namespace ws {

WS_STRUCT(ShopItemList, s) {
  s.field("prices", &ShopItemList::prices)
      .field("locks", &ShopItemList::locks)
      .field("priceTexts", &ShopItemList::priceTexts);
}

WS_REFLECT(ParkShop, t) {
  t.field("itemWindow", &ParkShop::itemWindow)
      .field("truckNumber", &ParkShop::truckNumber)
      .field("itemNumber", &ParkShop::itemNumber)
      .field("itemKind", &ParkShop::itemKind)
      .field("rings", &ParkShop::rings)
      .field("horns", &ParkShop::horns)
      .field("guards", &ParkShop::guards)
      .field("roofs", &ParkShop::roofs)
      .field("exhausts", &ParkShop::exhausts)
      .field("moneyKey", &ParkShop::moneyKey)
      .field("moneyText", &ParkShop::moneyText)
      .method("Buy", &ParkShop::Buy)
      .method("CloseWindow", &ParkShop::CloseWindow);
}

ShopItemList& ParkShop::items(ShopItemKind kind) {
  switch (kind) {
    case ShopItemKind::Ring:
      return rings;
    case ShopItemKind::Horn:
      return horns;
    case ShopItemKind::Guard:
      return guards;
    case ShopItemKind::Roof:
      return roofs;
    case ShopItemKind::Exhaust:
      break;
  }
  // Exhaust breaks out of the switch to here, so a value outside the enum also gets the exhaust
  // list instead of running off the end.
  return exhausts;
}

const std::string& ParkShop::word(ShopItemKind kind) {
  // The enum value indexes the table of its own names, so renaming a ShopItemKind entry changes
  // the saved keys built from it and orphans earlier purchases.
  return wsEnumNames(static_cast<const ShopItemKind*>(nullptr))[static_cast<int>(kind)];
}

void ParkShop::Start() { showMoney(); }

void ParkShop::Buy() {
  ShopItemList& list = items(itemKind);
  if (itemNumber < 0 || itemNumber >= static_cast<int>(list.prices.size())) {
    log().warning(gameObject().path() + ": ParkShop has no price for " + word(itemKind) + " " +
                  std::to_string(itemNumber) + "; nothing bought");
    return;
  }
  // Both exits, for a missing key and for too little money, come before the first write, so a
  // refused purchase leaves the store as it was.
  const std::string* key = money();
  if (!key) return;
  Prefs& prefs = engine().require<Prefs>();
  const int money = prefs.getInt(*key);
  const int price = list.prices[itemNumber];
  if (money < price) {
    log().info("ParkShop: not enough money for " + word(itemKind) + " " +
               std::to_string(itemNumber));
    return;
  }
  prefs.setInt(*key, money - price);
  const std::string truck = std::to_string(truckNumber);
  // The truck number leads the key: truck 2 buying horn 1 sets "2Horn1" to 3 and "2HornID" to 1.
  // The first marks that item as bought, the second holds the truck's current choice of that kind.
  prefs.setInt(truck + word(itemKind) + std::to_string(itemNumber), 3);
  prefs.setInt(truck + word(itemKind) + "ID", itemNumber);
  // The locks list may be shorter than the prices or have empty slots; the purchase still stands.
  if (itemNumber < static_cast<int>(list.locks.size()) && list.locks[itemNumber])
    list.locks[itemNumber]->setActive(false);
  CloseWindow();
  showMoney();
}

void ParkShop::CloseWindow() {
  if (itemWindow) itemWindow->setActive(false);
}

void ParkShop::showMoney() {
  if (!moneyText) return;
  if (const std::string* key = money())
    moneyText->text = std::to_string(engine().require<Prefs>().getInt(*key)) + " $";
}

const std::string* ParkShop::money() const {
  // A key set on this shop wins, and the scene's ParkSavedKeys is searched only without one.
  if (!moneyKey.empty()) return &moneyKey;
  const ParkSavedKeys* keys = ParkSavedKeys::of(*this);
  return keys ? &keys->money : nullptr;
}

}  // namespace ws
