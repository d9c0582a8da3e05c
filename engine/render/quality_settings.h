#pragma once
#include <array>
#include <string>

#include "engine/core/json_fwd.h"
#include "engine/core/service.h"

namespace ws {

class Engine;

// The three quality presets, 0 (low) to 2 (high). The engine property "quality" reads and
// sets the level; a scene's settings "quality" is applied when it loads.
class QualitySettings : public Service {
 public:
  struct Level {
    const char* name;
    float resolutionScale;  // of the screen's pixels the scene is drawn at
    bool shadows;           // shadow map for the main directional light
    int antiAliasing;       // MSAA samples, 0 for none
    bool fxaa;              // screen-space smoothing when there is no MSAA
    int pixelLightCount;    // lights lit per pixel; the rest are lit per vertex
  };
  static constexpr int kLevelCount = 3;
  static const std::array<Level, kLevelCount>& levels();

  explicit QualitySettings(Engine& engine);

  int level() const { return level_; }
  // Levels outside 0..2 are clamped. Anti-aliasing needs new buffers, so it changes only
  // when the expensive changes are applied too.
  void SetQualityLevel(int level, bool applyExpensiveChanges = true);

  // Set by the level; a caller may change it for one render and put it back.
  int pixelLightCount = 4;
  bool shadows = true;
  int antiAliasing = 4;
  bool fxaa = false;
  float resolutionScale = 1;

  // Reads "quality" of a scene's settings, if given.
  bool applySceneSettings(const Json& settings, std::string& error);

 private:
  int level_ = 2;
};

}  // namespace ws
