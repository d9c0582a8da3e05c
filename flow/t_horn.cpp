/*
 * Looks up the horn fitted to `carID` at start and passes its id to SetHorn, which switches the
 * entry in `Horns`.
 */
#include "flow/t_horn.h"

#include "engine/core/reflection.h"
#include "flow/garage_items.h"

namespace ws {

WS_REFLECT(T_Horn, t) {
  t.field("carID", &T_Horn::carID)
      .field("Horns", &T_Horn::Horns)
      .method("SetHorn", &T_Horn::SetHorn);
}

void T_Horn::Start() { SetHorn(fittedItem(*this, carID, ShopItemKind::Horn), true); }

void T_Horn::SetHorn(int id, bool state) { showItem(Horns, id, state); }

}  // namespace ws
