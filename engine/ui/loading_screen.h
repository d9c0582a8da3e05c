#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/service.h"

namespace ws {

class Engine;
class Sprite;

// What the loading screen shows while a scene loads; the scene loader fills it, the
// backend draws it over everything else while it is visible.
class LoadingScreen : public Service {
 public:
  explicit LoadingScreen(Engine&) {}

  bool visible = false;
  std::string title;
  std::string tip;
  Color background{0.08f, 0.09f, 0.11f, 1};
  std::shared_ptr<Sprite> sprite;  // drawn over the background, stretched to the screen
  Color barColor{1, 0.72f, 0, 1};

  void show(std::string titleText, std::string tipText = {});
  void hide() { visible = false; }
  float progress() const { return progress_; }
  // 0..1; values outside are clamped, NaN reads 0.
  void setProgress(float value);

 private:
  float progress_ = 0;
};

}  // namespace ws
