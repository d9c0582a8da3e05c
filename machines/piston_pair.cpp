/*
 * Aligns the two ends in LateUpdate, so the turn follows whatever moved them in Update.
 */
#include "machines/piston_pair.h"

#include "engine/core/reflection.h"
#include "machines/part_motion.h"

namespace ws {

WS_REFLECT(PistonPair, t) {
  t.field("first", &PistonPair::first).field("second", &PistonPair::second);
}

void PistonPair::LateUpdate() { alignPistonPair(first, second); }

}  // namespace ws
