#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class AudioSource;
class Camera;
class Material;

// Applies the saved ambient-sound and camera-effect choices to this scene.
class SettingsLoader : public Component {
  WS_TYPE(SettingsLoader, Component)
  Ref<AudioSource> AmbiantSound;
  Ref<Camera> mainCamera;
  // The menu's three skies, in the menu's order; the saved choice is shown here too.
  std::vector<std::shared_ptr<Material>> skies;

  void Start() override;
  // Switches the main camera's sun shafts and bloom; a camera without them is left alone.
  void applyEffects(bool shafts, bool bloom);
};

}  // namespace ws
