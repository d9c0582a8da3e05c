/*
 * Fills the horn list's prices once, then marks locks and handles a pick for the truck in T_Horn's
 * carID. Start finds the shop before UpdateLocks, which needs it and also finds the T_Horn that
 * SelectHorn starts from.
 */
#include "flow/t_horn_selection.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "flow/garage_items.h"
#include "flow/t_horn.h"

namespace ws {

WS_REFLECT(T_HornSelection, t) {
  t.field("horns", &T_HornSelection::horns)
      .field("tShop", &T_HornSelection::tShop)
      .method("UpdateLocks", &T_HornSelection::UpdateLocks)
      .method("SelectHorn", &T_HornSelection::SelectHorn);
}

void T_HornSelection::Start() {
  tShop = engine().findObjectOfType<ParkShop>();
  if (!tShop) return reportMissing("tShop");
  fillPriceTexts(*tShop, ShopItemKind::Horn);
  UpdateLocks();
}

void T_HornSelection::UpdateLocks() {
  horns = engine().findObjectOfType<T_Horn>();
  if (!horns) return reportMissing("horns");
  if (!tShop) return reportMissing("tShop");
  updateLocks(*this, *tShop, ShopItemKind::Horn, horns->carID);
}

void T_HornSelection::SelectHorn(int id) {
  if (!horns) return reportMissing("horns");
  // Ownership is read before SetHorn runs, so fitOrOffer gets the answer as it stood at the pick.
  const bool owned = ownsItem(*this, ShopItemKind::Horn, horns->carID, id);
  horns = engine().findObjectOfType<T_Horn>();
  if (!horns) return reportMissing("horns");
  horns->SetHorn(id, true);
  if (!tShop) return reportMissing("tShop");
  fitOrOffer(*this, *tShop, ShopItemKind::Horn, horns->carID, id, owned);
}

}  // namespace ws
