/*
 * Fills the garage's exhaust list and handles a pick from it. The shop is found once, in Start,
 * while UpdateLocks and SelectExhaust look up the T_Exhaust again on each call, to work with the
 * one now in the scene.
 */
#include "flow/t_exhaust_selection.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "flow/garage_items.h"
#include "flow/t_exhaust.h"

namespace ws {

WS_REFLECT(T_ExhaustSelection, t) {
  t.field("exhausts", &T_ExhaustSelection::exhausts)
      .field("tShop", &T_ExhaustSelection::tShop)
      .method("UpdateLocks", &T_ExhaustSelection::UpdateLocks)
      .method("SelectExhaust", &T_ExhaustSelection::SelectExhaust);
}

void T_ExhaustSelection::Start() {
  tShop = engine().findObjectOfType<ParkShop>();
  // Without a shop there are no prices to show, so Start ends before UpdateLocks.
  if (!tShop) return reportMissing("tShop");
  fillPriceTexts(*tShop, ShopItemKind::Exhaust);
  UpdateLocks();
}

void T_ExhaustSelection::UpdateLocks() {
  exhausts = engine().findObjectOfType<T_Exhaust>();
  if (!exhausts) return reportMissing("exhausts");
  if (!tShop) return reportMissing("tShop");
  updateLocks(*this, *tShop, ShopItemKind::Exhaust, exhausts->carID);
}

void T_ExhaustSelection::SelectExhaust(int id) {
  if (!exhausts) return reportMissing("exhausts");
  const bool owned = ownsItem(*this, ShopItemKind::Exhaust, exhausts->carID, id);
  exhausts = engine().findObjectOfType<T_Exhaust>();
  if (!exhausts) return reportMissing("exhausts");
  // The picked exhaust is shown whether owned or not; `owned` matters only to fitOrOffer below.
  exhausts->SetExhaust(id, true);
  if (!tShop) return reportMissing("tShop");
  fitOrOffer(*this, *tShop, ShopItemKind::Exhaust, exhausts->carID, id, owned);
}

}  // namespace ws
