#pragma once
#include "engine/core/object.h"

namespace ws {

class GameObject;

// A hydraulic cylinder's two ends, barrel and rod, on parts that something else moves.
struct Piston {
  Ref<GameObject> first, second;

  // Turns each end to face the other; a piston the scene left an end of unset stays as it is.
  void align() const;
};

}  // namespace ws
