/*
 * Answers what the current context speaks and can do, asking epoxy on each call, so a context must
 * be current for all but glApiName.
 */
#include "engine/backend/gl_api.h"

#include <epoxy/gl.h>

namespace ws {

const char* glApiName(GlApi api) { return api == GlApi::Es ? "OpenGL ES 3.0" : "OpenGL 3.3 core"; }

GlApi currentGlApi() { return epoxy_is_desktop_gl() ? GlApi::Desktop : GlApi::Es; }

const std::string& glslPrelude() {
  // "#line 1" keeps the compiler's line numbers those of the source as written.
  static const std::string desktop = "#version 330 core\n#line 1\n";
  static const std::string es =
      "#version 300 es\n"
      "precision highp float;\n"
      "precision highp int;\n"
      "precision highp sampler2D;\n"
      "precision highp sampler2DShadow;\n"
      "#line 1\n";
  return currentGlApi() == GlApi::Es ? es : desktop;
}

// epoxy gives the version as ten times the major plus the minor, so 32 is ES 3.2, where half-float
// targets are core.
bool glHalfFloatTargets() {
  return currentGlApi() == GlApi::Desktop || epoxy_gl_version() >= 32 ||
         epoxy_has_gl_extension("GL_EXT_color_buffer_float") ||
         epoxy_has_gl_extension("GL_EXT_color_buffer_half_float");
}

}  // namespace ws
