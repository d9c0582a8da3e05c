/*
 * Passes both ends to the pointer overload, which tolerates unset ones.
 */
#include "machines/piston.h"

#include "engine/core/game_object.h"
#include "machines/part_motion.h"

namespace ws {

void Piston::align() const { alignPistonPair(first.get(), second.get()); }

}  // namespace ws
