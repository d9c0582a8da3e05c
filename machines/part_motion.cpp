/*
 * Moves and turns machine parts by one step per call, with the caller supplying the step already
 * scaled to the frame.
 */
#include "machines/part_motion.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace ws {

void stepLinearJoint(Transform& part, const Vec3& target, float step) {
  part.setLocalPosition(moveTowards(part.localPosition(), target, step));
}

void slidePart(const Ref<GameObject>& part, const Vec3& target, float step) {
  if (part) stepLinearJoint(part->transform(), target, step);
}

void stepRotaryJoint(Transform& part, Vec3& angles, int axis, float delta, float lo, float hi) {
  // The caller's angles are updated in place and carry the state between frames: 44 plus 3 with hi
  // at 45 stores 45.
  angles[axis] = clamp(angles[axis] + delta, lo, hi);
  part.setLocalEulerAngles(angles);
}

void alignPistonPair(Transform& first, Transform& second) {
  first.lookAt(second.position(), first.up());
  second.lookAt(first.position(), second.up());
}

void alignPistonPair(GameObject* first, GameObject* second) {
  if (first && second) alignPistonPair(first->transform(), second->transform());
}

}  // namespace ws
