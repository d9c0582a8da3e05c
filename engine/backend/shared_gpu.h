#pragma once
#include <string>

#include "engine/backend/egl_context.h"
#include "engine/backend/gl_renderer.h"

namespace ws {

// One headless context and renderer per API for a whole program (tests, benchmarks), as
// making them is the slow part. `ok` is false, with `error`, where none can be made.
struct SharedGpu {
  EglContext context;
  GlRenderer renderer;
  std::string error;
  bool ok = false;

  static SharedGpu& get(GlApi api = GlApi::Desktop);
  explicit SharedGpu(GlApi api);
  // The renderer frees its objects in its own context, not whichever was current last.
  ~SharedGpu();
  SharedGpu(const SharedGpu&) = delete;
  SharedGpu& operator=(const SharedGpu&) = delete;
};

}  // namespace ws
