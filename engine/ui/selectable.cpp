/*
 * Supplies the defaults shared by widgets: no replay step, and notifications only while the engine
 * is not building.
 */
#include "engine/ui/selectable.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(Selectable, t) { t.field("interactable", &Selectable::interactable); }

bool Selectable::notifying() const { return !engine().building(); }

Json Selectable::replayStep() const { return nullptr; }

}  // namespace ws
