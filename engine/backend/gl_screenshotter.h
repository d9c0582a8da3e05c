#pragma once
#include <string>

#include "engine/render/screenshotter.h"

namespace ws {

class Engine;
class GlRenderer;

// Renders the current scene offscreen at the asked size and writes it as a PNG.
class GlScreenshotter : public Screenshotter {
 public:
  GlScreenshotter(Engine& engine, GlRenderer& renderer) : engine_(engine), renderer_(renderer) {}
  bool capture(const std::string& pngPath, int width, int height, std::string& error) override;

 private:
  Engine& engine_;
  GlRenderer& renderer_;
};

}  // namespace ws
