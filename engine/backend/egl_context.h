#pragma once
#include <memory>
#include <string>

#include "engine/backend/gl_api.h"

namespace ws {

// An OpenGL 3.3 core or OpenGL ES 3.0 context with no window and no display: EGL on Mesa's
// surfaceless platform, else on the first EGL device. Rendering goes to framebuffer objects.
class EglContext {
 public:
  EglContext();
  ~EglContext();
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

  // False, with a reason, when no context can be made here.
  bool create(std::string& error, GlApi api = GlApi::Desktop);
  // Destroys the context (and all it holds), as a phone's system may; create makes anew.
  void destroy();
  bool makeCurrent();
  bool valid() const;
  GlApi api() const;
  // The driver's own name for itself, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
  std::string rendererName() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace ws
