/*
 * Sets the state the loading screen is drawn from; each show starts the progress again at zero.
 */
#include "engine/ui/loading_screen.h"

#include <cmath>

namespace ws {

void LoadingScreen::show(std::string titleText, std::string tipText) {
  title = std::move(titleText);
  tip = std::move(tipText);
  progress_ = 0;
  visible = true;
}

void LoadingScreen::setProgress(float value) {
  progress_ = std::isnan(value) ? 0.0f : clamp01(value);
}

}  // namespace ws
