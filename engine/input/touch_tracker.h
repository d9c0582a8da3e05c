#pragma once
#include <vector>

#include "engine/input/touch.h"

namespace ws {

// Turns the fingers down at each sample into touches with a phase and a movement since the
// previous sample. A finger that is gone reads Ended for one frame at its last position; one
// lifted and put down again between two samples ends its touch and begins a new one.
class TouchTracker {
 public:
  void sample(const std::vector<TouchPoint>& points);
  const std::vector<Touch>& touches() const { return touches_; }

 private:
  const Touch* previous(int fingerId) const;

  std::vector<Touch> touches_;
  std::vector<Touch> scratch_;
};

}  // namespace ws
