#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_backend.h"

namespace ws {

class Engine;

// The renderer behind the render walk, on OpenGL 3.3 core or OpenGL ES 3.0, whichever the
// current context speaks. It needs a current GL context: the headless EGL one or a window's.
//
// Per frame in window mode: setOutput(width, height, fbo) (0 is a window's own framebuffer),
// then engine.runFrame(dt); the frame's render step draws every camera into that output.
// render(engine, ...) instead renders the scene at once, outside the frame loop (screenshots).
// Screen cameras are drawn only while an output is set; cameras with a target texture are
// always drawn, so render textures stay up to date headless too, except those a screen
// camera renders from inside its own walk (a mirror's reflection), which only its picture
// shows.
class GlRenderer : public RenderBackend {
 public:
  GlRenderer();
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders and makes the built-in meshes. False, with a reason, on failure.
  bool init(std::string& error);
  bool ready() const;

  // The GL context is gone (a phone sent the game to the background and the system took the
  // context back): every GPU object is forgotten unfreed, and nothing draws until
  // contextRestored. Call it once the old context is lost or about to be destroyed.
  void contextLost();
  // A new context is current: the shaders and built-in meshes are made at once; meshes,
  // textures, terrains, render targets and shadow maps again from their CPU-side data as
  // they are next drawn. False, with a reason, when the shaders cannot be built.
  bool contextRestored(std::string& error);
  // Becomes the backend of the engine's RenderSystem; detach undoes it, and so does the
  // destructor unless the engine is going away first (forgetEngine).
  void attach(Engine& engine);
  void detach();
  void forgetEngine();

  void setOutput(int width, int height, unsigned targetFbo);
  void clearOutput();
  void render(Engine& engine, int width, int height, unsigned targetFbo);

  // Renders the scene now into the renderer's own offscreen target and waits for the GPU;
  // renderToPixels also reads the picture back.
  // `overlay` draws over the finished picture (the UI) with the target bound.
  bool renderOffscreen(Engine& engine, int width, int height,
                       const std::function<void()>& overlay = nullptr);
  bool renderToPixels(Engine& engine, int width, int height, std::vector<uint8_t>& rgba,
                      const std::function<void()>& overlay = nullptr);

  // RGBA8 pixels, rows from the top, of a framebuffer (0 the window's) or a render texture.
  static bool readPixels(int width, int height, unsigned fbo, std::vector<uint8_t>& rgba);
  bool readTexture(const RenderTexture& texture, std::vector<uint8_t>& rgba);

  // Shadow maps rendered since start, in all and for cameras with a target texture.
  struct Stats {
    int shadowMaps = 0;
    int targetShadowMaps = 0;
  };
  const Stats& stats() const;

  void beginCamera(const CameraView& view) override;
  void drawMesh(const MeshDraw& draw) override;
  void drawTerrain(const TerrainDraw& draw) override;
  void drawLines(const LineDraw& draw) override;
  void drawParticles(const ParticleDraw& draw) override;
  void endCamera() override;
  void present() override;
  void uploadTexture(const Texture& texture) override;
  void releaseTexture(const Texture& texture) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ws
