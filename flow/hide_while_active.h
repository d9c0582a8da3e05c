#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

// Hides `objects` while its own object is active and shows them again when it goes: a level
// that brings its own ground (a dig site's terrain) hides the scene's flat ground and road,
// which would otherwise lie over the dug pit. An object already hidden stays hidden after.
class HideWhileActive : public Component {
  WS_TYPE(HideWhileActive, Component)
  std::vector<Ref<GameObject>> objects;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Ref<GameObject>> hidden_;
};

}  // namespace ws
