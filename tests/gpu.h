#pragma once
// The render tests run under each API the renderer speaks: desktop OpenGL 3.3 core and
// OpenGL ES 3.0. One headless context and renderer per API serves a whole test program, as
// making them is the slow part.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/backend/egl_context.h"
#include "engine/backend/gl_renderer.h"

namespace ws::test {

struct Gpu {
  EglContext context;
  GlRenderer renderer;
  std::string error;
  bool ok = false;

  static Gpu& get(GlApi api) {
    if (api == GlApi::Es) {
      static Gpu es(GlApi::Es);
      return es;
    }
    static Gpu desktop(GlApi::Desktop);
    return desktop;
  }
  explicit Gpu(GlApi api) { ok = context.create(error, api) && renderer.init(error); }
  // The renderer frees its objects in its own context, not whichever was current last.
  ~Gpu() {
    if (ok) context.makeCurrent();
  }
};

inline const auto kGlApis = ::testing::Values(GlApi::Desktop, GlApi::Es);

// "Desktop" or "Es" in the test's name.
inline std::string glApiTestName(const ::testing::TestParamInfo<GlApi>& info) {
  return info.param == GlApi::Es ? "Es" : "Desktop";
}

}  // namespace ws::test

namespace ws {
// Test names and failures say the API in words.
inline void PrintTo(GlApi api, std::ostream* out) { *out << glApiName(api); }
}  // namespace ws
