/*
 * Shared helpers for the garage's item lists: they show one item, read the fitted and owned items
 * from Prefs, and drive the shop's prices, locks and window. Keys are composed from the truck
 * number and the kind's word; fitOrOffer writes the same key that fittedItem reads, while
 * ownership has a key of its own that also holds the item id.
 */
#include "flow/garage_items.h"

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "machines/saved_keys.h"

namespace ws {

void showItem(const std::vector<Ref<GameObject>>& items, int id, bool state) {
  for (const auto& item : items)
    if (item) item->setActive(false);
  // An id outside the list, such as -1, leaves every item hidden.
  if (id >= 0 && id < static_cast<int>(items.size()) && items[id]) items[id]->setActive(state);
}

int fittedItem(Component& holder, int carID, ShopItemKind kind) {
  return holder.engine().require<Prefs>().getInt(
      keys::composed(carID, ParkShop::word(kind) + "ID"));
}

void fillPriceTexts(ParkShop& shop, ShopItemKind kind) {
  ShopItemList& list = shop.items(kind);
  for (std::size_t i = 0; i < list.priceTexts.size(); ++i)
    if (list.priceTexts[i] && i < list.prices.size())
      list.priceTexts[i]->text = std::to_string(list.prices[i]);
}

bool ownsItem(Component& list, ShopItemKind kind, int carID, int id) {
  return list.engine().require<Prefs>().getInt(keys::composed(carID, ParkShop::word(kind), id)) ==
         keys::kOn;
}

void updateLocks(Component& list, ParkShop& shop, ShopItemKind kind, int carID) {
  ShopItemList& items = shop.items(kind);
  // Stops at the shorter list, so a lock without a price stays as the scene set it.
  for (std::size_t i = 0; i < items.prices.size() && i < items.locks.size(); ++i) {
    if (!items.locks[i]) continue;
    items.locks[i]->setActive(true);
    if (ownsItem(list, kind, carID, static_cast<int>(i))) items.locks[i]->setActive(false);
  }
}

void fitOrOffer(Component& list, ParkShop& shop, ShopItemKind kind, int carID, int id, bool owned) {
  if (owned) {
    list.engine().require<Prefs>().setInt(keys::composed(carID, ParkShop::word(kind) + "ID"), id);
    shop.CloseWindow();
    return;
  }
  // The shop learns which item of which truck is on offer before its window is activated, so
  // whatever the activation runs finds these fields already set.
  shop.itemKind = kind;
  shop.truckNumber = carID;
  shop.itemNumber = id;
  if (shop.itemWindow)
    shop.itemWindow->setActive(true);
  else
    shop.reportMissing("itemWindow");
}

}  // namespace ws
