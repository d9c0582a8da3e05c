// The headless backend: an EGL context without display or GPU, the GL renderer on it and a
// screenshotter. Without EGL it reports why and the engine runs on without pictures.
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/backend/backend.h"
#include "engine/backend/egl_context.h"
#include "engine/backend/gl_renderer.h"
#include "engine/backend/gl_screenshotter.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"

namespace ws {
namespace {

// Owns the context and the renderer for the engine's lifetime; the renderer goes first.
class HeadlessGraphics : public Service {
 public:
  bool start(Engine& engine, std::string& error) {
    if (!context_.create(error)) return false;
    if (!renderer_.init(error)) return false;
    renderer_.attach(engine);
    return true;
  }
  // Services go away in no set order when the engine does, so let go of it untouched.
  ~HeadlessGraphics() override { renderer_.forgetEngine(); }
  GlRenderer& renderer() { return renderer_; }

 private:
  EglContext context_;
  GlRenderer renderer_;
};

}  // namespace

bool installHeadlessBackend(Engine& engine, std::string& error) {
  // Headless runs play on the silent device the audio system starts with: no output is
  // probed, so a run says and does the same with or without a sound card.
  engine.require<AudioSystem>();
  engine.require<RenderSystem>();
  auto graphics = std::make_unique<HeadlessGraphics>();
  if (!graphics->start(engine, error)) {
    error = "headless rendering is off: " + error;
    return false;
  }
  HeadlessGraphics& installed = engine.install(std::move(graphics));
  engine.install<Screenshotter>(std::make_unique<GlScreenshotter>(engine, installed.renderer()));
  return true;
}

}  // namespace ws
