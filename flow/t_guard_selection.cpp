/*
 * Fills the garage's guard list and handles a pick from it. Start finds the shop and keeps it for
 * later calls, while UpdateLocks and SelectGuard refresh `guards` each time, because the lock
 * marks and the fitting depend on its `carID`.
 */
#include "flow/t_guard_selection.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "flow/garage_items.h"
#include "flow/t_guard.h"

namespace ws {

WS_REFLECT(T_GuardSelection, t) {
  t.field("guards", &T_GuardSelection::guards)
      .field("tShop", &T_GuardSelection::tShop)
      .method("UpdateLocks", &T_GuardSelection::UpdateLocks)
      .method("SelectGuard", &T_GuardSelection::SelectGuard);
}

void T_GuardSelection::Start() {
  tShop = engine().findObjectOfType<ParkShop>();
  // A missing shop ends Start here, before the lock marks are updated.
  if (!tShop) return reportMissing("tShop");
  fillPriceTexts(*tShop, ShopItemKind::Guard);
  UpdateLocks();
}

void T_GuardSelection::UpdateLocks() {
  guards = engine().findObjectOfType<T_Guard>();
  if (!guards) return reportMissing("guards");
  if (!tShop) return reportMissing("tShop");
  updateLocks(*this, *tShop, ShopItemKind::Guard, guards->carID);
}

void T_GuardSelection::SelectGuard(int id) {
  if (!guards) return reportMissing("guards");
  const bool owned = ownsItem(*this, ShopItemKind::Guard, guards->carID, id);
  guards = engine().findObjectOfType<T_Guard>();
  if (!guards) return reportMissing("guards");
  // Shown before the shop is checked, so the guard appears on the truck even if `tShop` is
  // missing.
  guards->SetGuard(id, true);
  if (!tShop) return reportMissing("tShop");
  fitOrOffer(*this, *tShop, ShopItemKind::Guard, guards->carID, id, owned);
}

}  // namespace ws
