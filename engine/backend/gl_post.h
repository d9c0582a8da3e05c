#pragma once
#include <epoxy/gl.h>

#include <string>

#include "engine/backend/gl_framebuffer.h"
#include "engine/backend/gl_program.h"

namespace ws {

// The passes after the cameras: bloom and sun shafts of the main camera, edge smoothing,
// and the copy (scaled) into the output.
class GlPost {
 public:
  struct Settings {
    bool bloom = false;
    float bloomIntensity = 0;
    float bloomThreshold = 0.9f;
    bool shafts = false;
    float shaftsIntensity = 0;
    Color shaftsColor{1, 1, 1, 1};
    Vec2 sunUv{0.5f, 0.5f};  // the sun on screen, 0..1
    bool fxaa = false;
  };

  GlPost() = default;
  ~GlPost();
  GlPost(const GlPost&) = delete;
  GlPost& operator=(const GlPost&) = delete;

  bool init(std::string& error);
  // The context is gone and took every pass along: drop the names without touching GL.
  void forget();
  // Draws the scene picture (colour and depth textures, width x height) into `targetFbo`
  // at outWidth x outHeight.
  void composite(GLuint sceneColor, GLuint sceneDepth, int width, int height,
                 const Settings& settings, GLuint targetFbo, int outWidth, int outHeight);

 private:
  void fullScreen() const;
  GlProgram bright_, blur_, shafts_, composite_;
  GlFramebuffer bloomA_, bloomB_, shaftsTarget_;
  GLuint vao_ = 0;
  GLuint black_ = 0;
};

}  // namespace ws
