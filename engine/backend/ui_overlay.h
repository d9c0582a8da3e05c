#pragma once
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/service.h"

struct ImDrawList;

namespace ws {

class Engine;
class ImGuiFonts;
class ImGuiLayer;
class UiTextureCache;

// The game's UI and loading screen drawn over whatever the bound framebuffer holds. The
// window draws through it each frame; offscreen renders (screenshots) call drawUi.
class UiOverlay : public Service {
 public:
  explicit UiOverlay(Engine& engine);
  ~UiOverlay() override;

  // Into a draw list of a frame already begun, with the fonts of that list's ImGui context.
  void paint(ImDrawList& list, const ImGuiFonts& fonts, Vec2 screenSize);

  // A whole UI pass of its own into the bound framebuffer of width x height pixels; needs a
  // current GL context. False, with a reason, when the UI renderer cannot be built.
  bool draw(int width, int height, std::string& error);
  // Frees the GL objects while their context is still current.
  void releaseGl();
  // Their context is gone: forgets them unfreed; the next draw makes the font atlas and the
  // sprites' textures again in the current context.
  void forgetGl();

 private:
  Engine& engine_;
  std::unique_ptr<UiTextureCache> textures_;
  std::unique_ptr<ImGuiLayer> layer_;  // for draw(); made on first use
};

// Draws the engine's UI over the bound framebuffer (e.g. an offscreen render before it is
// read back); needs a current GL context.
bool drawUi(Engine& engine, int width, int height, std::string& error);

}  // namespace ws
