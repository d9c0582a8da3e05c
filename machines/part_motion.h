#pragma once
// Motion rules shared by the machines' hand-driven parts: a part sliding between two stored
// local positions, a part turning about one axis between two limits, and the two ends of a
// hydraulic cylinder kept facing each other.
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ws {

class GameObject;
class Transform;

// One frame of a slide toward `target` (local): lands exactly on it when closer than `step`.
void stepLinearJoint(Transform& part, const Vec3& target, float step);
// The same for a part a scene may leave unset: a missing part is skipped.
void slidePart(const Ref<GameObject>& part, const Vec3& target, float step);

// One frame of a turn: `angles[axis]` (degrees, 0 X, 1 Y, 2 Z) changes by `delta`, is clamped
// to [lo, hi], and the part's local rotation is rebuilt from all three stored angles.
void stepRotaryJoint(Transform& part, Vec3& angles, int axis, float delta, float lo, float hi);

// Turns `first` to face `second`, then `second` to face `first` as it now stands; each keeps
// its own current up direction as the up hint.
void alignPistonPair(Transform& first, Transform& second);
// The same for a cylinder whose ends may be left unset: a pair missing an end is skipped.
void alignPistonPair(GameObject* first, GameObject* second);

}  // namespace ws
