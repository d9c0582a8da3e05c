/*
 * Registers the probe's one method under its name, which lets reflection find and call it.
 */
#include "end_stop_probe.h"

#include "engine/core/reflection.h"

namespace ws::testing_support {

WS_REFLECT(EndStopProbe, t) { t.method("BigArmPosition", &EndStopProbe::BigArmPosition); }

}  // namespace ws::testing_support
