#pragma once
#include <string>

#include "engine/backend/egl_context.h"
#include "engine/backend/gl_renderer.h"
#include "engine/core/service.h"

namespace ws {

class Engine;

// The headless engine's GL: an EGL context and the renderer on it, for the engine's lifetime.
// Its context can be lost and made anew mid-run, as a phone's system takes it from a game in
// the background, and the engine draws on from its CPU-side data.
class HeadlessGraphics : public Service {
 public:
  explicit HeadlessGraphics(Engine& engine) : engine_(&engine) {}
  // Services go away in no set order when the engine does, so let go of it untouched.
  ~HeadlessGraphics() override;

  bool start(GlApi api, std::string& error);
  GlRenderer& renderer() { return renderer_; }
  GlApi api() const { return context_.api(); }

  // Destroys the context with everything in it; the renderer and the UI forget their objects.
  void loseContext();
  // A new context of the same API, and the renderer and the UI remade in it. False, with a
  // reason, when either cannot be had.
  bool restoreContext(std::string& error);

 private:
  Engine* engine_;
  EglContext context_;
  GlRenderer renderer_;
};

}  // namespace ws
