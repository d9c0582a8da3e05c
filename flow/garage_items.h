#pragma once
// What the garage's three item kinds (exhausts, guards, horns) share: one truck shows one
// item of each kind, and the garage lists offer the kind's items through the kit's shop.
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/packages/parking_kit/park_shop.h"

namespace ws {

class Component;
class GameObject;

// Hides every item, then sets item `id`, when the list holds it, active = `state`.
void showItem(const std::vector<Ref<GameObject>>& items, int id, bool state);
// The fitted item of a truck at start: "<carID><kind>ID".
int fittedItem(Component& holder, int carID, ShopItemKind kind);

// The list side: price texts, lock marks, and fitting or offering an item.
void fillPriceTexts(ParkShop& shop, ShopItemKind kind);
void updateLocks(Component& list, ParkShop& shop, ShopItemKind kind, int carID);
// Fits an owned item (saves the choice, closes the window) or opens the shop's window on
// an unowned one. `owned` was read before the truck previewed the item.
void fitOrOffer(Component& list, ParkShop& shop, ShopItemKind kind, int carID, int id, bool owned);
bool ownsItem(Component& list, ShopItemKind kind, int carID, int id);

}  // namespace ws
