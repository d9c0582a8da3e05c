#pragma once
#include <string>

#include "engine/backend/gl_program.h"

struct ImDrawData;

namespace ws {

// Draws Dear ImGui's draw lists with OpenGL 3.3 core or ES 3.0 through epoxy, so it runs in
// the window's context and in the offscreen EGL context alike. Needs a current GL context for
// init, render and release.
class ImGuiGlRenderer {
 public:
  ImGuiGlRenderer() = default;
  ~ImGuiGlRenderer();
  ImGuiGlRenderer(const ImGuiGlRenderer&) = delete;
  ImGuiGlRenderer& operator=(const ImGuiGlRenderer&) = delete;

  // Builds the shader, buffers and the current ImGui context's font atlas texture.
  bool init(std::string& error);
  bool ready() const { return program_.valid(); }
  // Draws into the bound framebuffer of fbWidth x fbHeight pixels.
  void render(const ImDrawData& data, int fbWidth, int fbHeight);
  // Frees the GL objects; call while their context is still current.
  void release();
  // Their context is gone and took them along: drop the names without touching GL. The font
  // atlas stays in ImGui's memory, so init makes its texture again.
  void forget();

 private:
  GlProgram program_;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned ebo_ = 0;
  unsigned fontTexture_ = 0;
};

}  // namespace ws
