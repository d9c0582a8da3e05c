#pragma once
#include <string>

#include "engine/core/service.h"

namespace ws {

// Renders the current scene offscreen into a PNG file (the headless backend installs one).
class Screenshotter : public Service {
 public:
  virtual bool capture(const std::string& pngPath, int width, int height, std::string& error) = 0;
};

}  // namespace ws
