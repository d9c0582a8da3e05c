#pragma once
// The render tests run under each API the renderer speaks: desktop OpenGL 3.3 core and
// OpenGL ES 3.0, each on the program's one context and renderer for it (SharedGpu).
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/backend/shared_gpu.h"

namespace ws::test {

using Gpu = SharedGpu;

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
