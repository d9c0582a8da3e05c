/*
 * Builds one context and renderer per API on the first request for it and keeps both until the
 * program exits.
 */
#include "engine/backend/shared_gpu.h"

namespace ws {

SharedGpu& SharedGpu::get(GlApi api) {
  if (api == GlApi::Es) {
    static SharedGpu es(GlApi::Es);
    return es;
  }
  static SharedGpu desktop(GlApi::Desktop);
  return desktop;
}

SharedGpu::SharedGpu(GlApi api) { ok = context.create(error, api) && renderer.init(error); }

SharedGpu::~SharedGpu() {
  if (ok) context.makeCurrent();
}

}  // namespace ws
