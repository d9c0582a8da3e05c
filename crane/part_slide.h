#pragma once
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace ws {

// One frame of a part sliding to a local position, landing exactly on it when closer than
// `step`; a missing part is skipped.
inline void slidePart(const Ref<GameObject>& part, const Vec3& target, float step) {
  if (!part) return;
  Transform& t = part->transform();
  t.setLocalPosition(moveTowards(t.localPosition(), target, step));
}

}  // namespace ws
