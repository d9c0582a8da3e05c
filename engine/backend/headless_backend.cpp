// The headless backend: an EGL context without display or GPU, the GL renderer on it and a
// screenshotter. Without EGL it reports why and the engine runs on without pictures.
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/backend/backend.h"
#include "engine/backend/gl_screenshotter.h"
#include "engine/backend/headless_graphics.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace ws {

bool installHeadlessBackend(Engine& engine, std::string& error, GlApi api) {
  // Headless runs play on the silent device the audio system starts with: no output is
  // probed, so a run says and does the same with or without a sound card.
  engine.require<AudioSystem>();
  engine.require<RenderSystem>();
  auto graphics = std::make_unique<HeadlessGraphics>(engine);
  if (!graphics->start(api, error)) {
    error = "headless rendering is off: " + error;
    return false;
  }
  HeadlessGraphics& installed = engine.install(std::move(graphics));
  engine.install<Screenshotter>(std::make_unique<GlScreenshotter>(engine, installed.renderer()));
  return true;
}

}  // namespace ws
