#pragma once
#include <string>

#include "engine/backend/imgui_fonts.h"
#include "engine/backend/imgui_gl_renderer.h"

struct ImGuiContext;
struct ImDrawList;

namespace ws {

// One Dear ImGui context with its fonts and GL renderer. The window has one, the offscreen
// UI pass has its own, so they never share state.
class ImGuiLayer {
 public:
  ImGuiLayer();
  ~ImGuiLayer();
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  ImGuiContext* context() const { return context_; }
  const ImGuiFonts& fonts() const { return fonts_; }
  // Needs a current GL context. False, with a reason, when the renderer could not be built.
  bool initGl(std::string& error);
  bool glReady() const { return renderer_.ready(); }
  void releaseGl() { renderer_.release(); }
  // The GL context was lost: forget its objects; initGl makes them again in the next one.
  void forgetGl() { renderer_.forget(); }

  // Makes this layer's context current and starts a frame of width x height units. A
  // platform backend may already have set the display size and input; pass 0 to keep them.
  void beginFrame(float width, float height, float dt);
  // Behind every ImGui window: where the game's own UI is drawn.
  ImDrawList* background() const;
  void endFrame(int fbWidth, int fbHeight);

 private:
  ImGuiContext* context_ = nullptr;
  ImGuiFonts fonts_;
  ImGuiGlRenderer renderer_;
  std::string fontError_;
};

}  // namespace ws
