#pragma once
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/part_motion.h"

namespace ws {

// The engine's slide for a part a scene may leave unset: a missing part is skipped.
inline void slidePart(const Ref<GameObject>& part, const Vec3& target, float step) {
  if (part) stepLinearJoint(part->transform(), target, step);
}

}  // namespace ws
