/*
 * Matches the reported fingers by id against the touches of the previous sample. The new list
 * grows in scratch_ while touches_ still holds the old one, and the two swap at the end. Reported
 * fingers come first, vanished ones after them.
 */
#include "engine/input/touch_tracker.h"

#include <algorithm>

namespace ws {
namespace {

bool lifted(TouchPhase phase) {
  return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

const Touch* TouchTracker::previous(int fingerId) const {
  // A lifted touch does not count as previous, so its id begins anew when reported again.
  for (const Touch& t : touches_)
    if (t.fingerId == fingerId && !lifted(t.phase)) return &t;
  return nullptr;
}

void TouchTracker::sample(const std::vector<TouchPoint>& points) {
  scratch_.clear();
  for (const TouchPoint& p : points) {
    const Touch* before = previous(p.fingerId);
    if (before && p.pressedAgain) {
      scratch_.push_back(Touch{before->fingerId, before->position, Vec2(0.0f), TouchPhase::Ended});
      // Forgetting the old touch makes the code below begin a new one, so this id appears twice in
      // the sample.
      before = nullptr;
    }
    Touch t;
    t.fingerId = p.fingerId;
    t.position = p.position;
    if (p.phase)
      t.phase = *p.phase;
    else if (!before)
      t.phase = TouchPhase::Began;
    else
      t.phase = p.position == before->position ? TouchPhase::Stationary : TouchPhase::Moved;
    if (p.delta)
      t.deltaPosition = *p.delta;
    else if (before && t.phase != TouchPhase::Began)
      t.deltaPosition = p.position - before->position;
    scratch_.push_back(t);
  }
  for (const Touch& t : touches_) {
    // Dropping touches that were already lifted keeps an Ended from repeating.
    if (lifted(t.phase)) continue;
    const bool stillDown = std::any_of(points.begin(), points.end(), [&](const TouchPoint& p) {
      return p.fingerId == t.fingerId;
    });
    if (!stillDown)
      scratch_.push_back(Touch{t.fingerId, t.position, Vec2(0.0f), TouchPhase::Ended});
  }
  touches_.swap(scratch_);
}

}  // namespace ws
