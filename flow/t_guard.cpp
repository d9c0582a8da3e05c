/*
 * Looks up the guard fitted to `carID` at start and shows it through SetGuard, which
 * T_GuardSelection also calls for a picked one.
 */
#include "flow/t_guard.h"

#include "engine/core/reflection.h"
#include "flow/garage_items.h"

namespace ws {

WS_REFLECT(T_Guard, t) {
  t.field("carID", &T_Guard::carID)
      .field("Guards", &T_Guard::Guards)
      .method("SetGuard", &T_Guard::SetGuard);
}

void T_Guard::Start() { SetGuard(fittedItem(*this, carID, ShopItemKind::Guard), true); }

void T_Guard::SetGuard(int id, bool state) { showItem(Guards, id, state); }

}  // namespace ws
