/*
 * Looks up the exhaust fitted to `carID` at start and passes its id to SetExhaust, which
 * T_ExhaustSelection also calls for a picked one.
 */
#include "flow/t_exhaust.h"

#include "engine/core/reflection.h"
#include "flow/garage_items.h"

namespace ws {

WS_REFLECT(T_Exhaust, t) {
  t.field("carID", &T_Exhaust::carID)
      .field("Exhausts", &T_Exhaust::Exhausts)
      .method("SetExhaust", &T_Exhaust::SetExhaust);
}

void T_Exhaust::Start() { SetExhaust(fittedItem(*this, carID, ShopItemKind::Exhaust), true); }

void T_Exhaust::SetExhaust(int id, bool state) { showItem(Exhausts, id, state); }

}  // namespace ws
