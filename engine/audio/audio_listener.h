#pragma once
#include "engine/core/component.h"

namespace ws {

// The ears of the scene, usually on the main camera. The first active one is heard; with
// none, the listener stands at the origin looking along +Z.
class AudioListener : public Component {
  WS_TYPE(AudioListener, Component)

  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace ws
