/*
 * Start clears the whole store, settings and progress alike, without asking.
 */
#include "flow/prefs.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/prefs/prefs.h"

namespace ws {

WS_REFLECT(prefs, t) {}

void prefs::Start() { engine().require<Prefs>().deleteAll(); }

}  // namespace ws
