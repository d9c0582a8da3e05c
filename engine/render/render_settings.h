#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/json_fwd.h"
#include "engine/core/service.h"
#include "engine/render/material.h"

namespace ws {

class Engine;

// The scene's look: skybox, ambient light and fog. The engine property "skybox" reads and
// sets the skybox by name.
class RenderSettings : public Service {
 public:
  explicit RenderSettings(Engine& engine);

  std::shared_ptr<Material> skybox;  // null: cameras that clear to the sky clear to colour
  Color ambientLight{0.25f, 0.27f, 0.3f, 1};
  bool fog = false;
  Color fogColor{0.6f, 0.65f, 0.7f, 1};
  float fogDensity = 0.01f;

  // "None" when there is no skybox.
  std::string skyboxName() const;
  // A material asset of the scene by that name, else a built-in sky ("Day", "Dusk",
  // "Night"), else "None" for no sky. False, with a reason, for any other name.
  bool setSkybox(const std::string& name, std::string& error);
  static std::shared_ptr<Material> builtinSkybox(const std::string& name);

  // Reads "skybox", "ambientLight", "fog", "fogColor" and "fogDensity" of a scene's
  // settings; what is not given goes back to the defaults. Errors name the setting.
  bool applySceneSettings(const Json& settings, std::string& error);

 private:
  Engine& engine_;
};

}  // namespace ws
