#pragma once
#include "engine/core/component.h"

namespace ws {

// Base of every widget a pointer can act on; the hit test looks for these.
class Selectable : public Component {
  WS_TYPE(Selectable, Component)
  bool interactable = true;

 protected:
  // Widget notifications stay quiet while a scene is being built or copied: the loader sets
  // values before the targets of the calls exist.
  bool notifying() const;
};

}  // namespace ws
