#include "engine/backend/headless_graphics.h"

#include "engine/backend/ui_overlay.h"
#include "engine/core/engine.h"

namespace ws {

HeadlessGraphics::~HeadlessGraphics() { renderer_.forgetEngine(); }

bool HeadlessGraphics::start(GlApi api, std::string& error) {
  if (!context_.create(error, api)) return false;
  if (!renderer_.init(error)) return false;
  renderer_.attach(*engine_);
  return true;
}

void HeadlessGraphics::loseContext() {
  renderer_.contextLost();
  if (UiOverlay* ui = engine_->find<UiOverlay>()) ui->forgetGl();
  context_.destroy();
}

bool HeadlessGraphics::restoreContext(std::string& error) {
  // The UI remakes its font atlas and sprite textures on its next draw.
  return context_.create(error, context_.api()) && renderer_.contextRestored(error);
}

}  // namespace ws
