#pragma once
#include <epoxy/gl.h>

namespace ws {

// An offscreen target. Single-sampled targets have textures the later passes sample;
// multisampled ones have renderbuffers that are resolved into a single-sampled target.
class GlFramebuffer {
 public:
  struct Layout {
    int width = 1;
    int height = 1;
    int samples = 0;            // 0: single-sampled
    int depthBits = 24;         // 0: no depth buffer
    bool depthTexture = false;  // sample the depth afterwards (sky mask, shadow map)
    bool color = true;
    bool linear = true;    // colour texture filtering
    bool hdr = false;      // half-float colour, for light brighter than white
    bool compare = false;  // a shadow map: the depth texture is read by depth comparison
  };

  GlFramebuffer() = default;
  ~GlFramebuffer() { destroy(); }
  GlFramebuffer(const GlFramebuffer&) = delete;
  GlFramebuffer& operator=(const GlFramebuffer&) = delete;

  // Makes (or remakes, when the layout changed) the buffers. False when incomplete.
  bool ensure(const Layout& layout);
  void destroy();
  // The context is gone and took the buffers along: drop the names without touching GL.
  void forget();

  GLuint fbo() const { return fbo_; }
  GLuint colorTexture() const { return color_; }
  GLuint depthTexture() const { return depthTex_; }
  int width() const { return layout_.width; }
  int height() const { return layout_.height; }
  int samples() const { return layout_.samples; }
  // Whether the colour holds half floats; false when asked for but the context cannot
  // render into them (some ES 3.0 devices).
  bool hdr() const { return hdr_; }
  bool valid() const { return fbo_ != 0; }

 private:
  Layout layout_;
  GLuint fbo_ = 0, color_ = 0, colorRb_ = 0, depthRb_ = 0, depthTex_ = 0;
  bool hdr_ = false;
};

}  // namespace ws
