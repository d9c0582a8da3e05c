#pragma once
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/packages/scene_loader/loading_screen_entry.h"

namespace ws {

class Engine;

// The scene loader with a loading screen: one shared instance in a scene, found through
// instance(). It knows a loading screen per scene name and loads only the scenes it knows.
class SceneLoadingManager : public Component {
  WS_TYPE(SceneLoadingManager, Component)
  std::vector<LoadingScreenEntry> screens;
  std::string towtruckScene = "towtruck";
  std::string wreckerScene = "wrecker";

  // State.
  bool loading = false;
  std::string loadingScene;
  float progress = 0.0f;  // 0..1

  void Awake() override;
  void OnDestroy() override;

  // The scene's shared instance, or null.
  static SceneLoadingManager* instance(Engine& engine);

  void LoadTowtruck();
  void LoadWrecker();
  // Starts loading `sceneName` behind its loading screen; false when no loading screen is
  // known for that name, in which case nothing happens.
  bool LoadScene(const std::string& sceneName);

 private:
  Routine simulate(float seconds);
  Routine watchLoad();
  void finish();
  void showScreen(const LoadingScreenEntry& entry);
  void showProgress();
  void hideScreen();
  bool ownsScreen_ = false;
};

}  // namespace ws
