/*
 * Runs a UI pass over the bound framebuffer: draw makes the ImGui layer on first use, begins a
 * frame, has paint fill the background list and ends the frame. paint adds the scene's widgets
 * first and the loading screen after them, so it covers them. The texture cache lasts from frame
 * to frame, while the painters are built anew for each paint.
 */
#include "engine/backend/ui_overlay.h"

#include "engine/backend/imgui_layer.h"
#include "engine/backend/loading_screen_painter.h"
#include "engine/backend/ui_painter.h"
#include "engine/backend/ui_pointer_router.h"
#include "engine/backend/ui_texture_cache.h"
#include "engine/core/engine.h"
#include "engine/ui/loading_screen.h"

namespace ws {

UiOverlay::UiOverlay(Engine& engine)
    : engine_(engine), textures_(std::make_unique<UiTextureCache>()) {}

UiOverlay::~UiOverlay() = default;

void UiOverlay::paint(ImDrawList& list, const ImGuiFonts& fonts, Vec2 screenSize) {
  UiPainter(fonts, *textures_).paint(engine_, list, screenSize, engine_.find<UiPointerRouter>());
  if (const LoadingScreen* loading = engine_.find<LoadingScreen>())
    LoadingScreenPainter(fonts, *textures_).paint(*loading, list, screenSize);
}

bool UiOverlay::draw(int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "the UI needs a target of at least 1 x 1 pixels";
    return false;
  }
  if (!layer_) layer_ = std::make_unique<ImGuiLayer>();
  if (!layer_->glReady()) {
    std::string why;
    // A failed initGl ends the draw only if the layer is still not ready; otherwise its message is
    // logged once and drawing goes on.
    if (!layer_->initGl(why) && !layer_->glReady()) {
      error = why;
      return false;
    }
    if (!why.empty()) engine_.log().once("ui-font", why);
  }
  layer_->beginFrame(float(width), float(height), engine_.time().deltaTime);
  paint(*layer_->background(), layer_->fonts(), Vec2(width, height));
  layer_->endFrame(width, height);
  return true;
}

void UiOverlay::releaseGl() {
  textures_->release();
  if (layer_) layer_->releaseGl();
}

void UiOverlay::forgetGl() {
  textures_->forget();
  if (layer_) layer_->forgetGl();
}

bool drawUi(Engine& engine, int width, int height, std::string& error) {
  return engine.require<UiOverlay>().draw(width, height, error);
}

}  // namespace ws
