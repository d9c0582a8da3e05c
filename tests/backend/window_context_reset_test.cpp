// The window's GL context lost mid-run and a new one made, as SDL on a phone reports with
// SDL_RENDER_DEVICE_RESET when the game comes back from the background: the scene and the UI
// are drawn again in the new context.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>

#include "engine/backend/backend.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "tests/backend/ui_fixture.h"
#include "tests/needs_device.h"

namespace ws {
namespace {

// Says the device was reset once the window is up and has drawn.
class ResetTheContext : public System {
 public:
  SystemOrder order() const override { return SystemOrder::Input; }
  void beginFrame() override {
    if (++frames_ != 3) return;
    SDL_Event e{};
    e.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&e);
  }

 private:
  int frames_ = 0;
};

TEST(WindowContextReset, TheSceneAndTheUiDrawAgainInTheNewContext) {
  WS_NEEDS(std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"),
           "no display; run under xvfb-run to open the window");
  test::UiFixture ui;
  ui.engine.log().setEcho(false);
  ui.widget("Panel", {0, 0}, {400, 200})->addComponent<Image>()->color = Color{0, 1, 0, 1};
  auto* label = ui.widget("Label", {0, 150}, {800, 100})->addComponent<Text>();
  label->text = "WORKSITE";
  label->fontSize = 60;
  label->color = {0, 0, 1, 1};
  label->alignment = TextAlignment::MiddleCenter;
  auto* camera = ui.engine.createObject("Camera")->addComponent<Camera>();
  camera->clearFlags = CameraClearFlags::SolidColor;
  camera->backgroundColor = {1, 0, 0, 1};
  ui.engine.install(std::make_unique<ResetTheContext>());

  const auto shot = std::filesystem::path(WORKSITE_BINARY_DIR) / "window_context_reset.png";
  std::filesystem::remove(shot);
  setenv("WORKSITE_WINDOW_FRAMES", "8", 1);
  setenv("WORKSITE_WINDOW_SCREENSHOT", shot.c_str(), 1);
  WindowOptions options;
  options.width = 640;
  options.height = 360;
  const int status = runWindow(ui.engine, options);
  unsetenv("WORKSITE_WINDOW_FRAMES");
  unsetenv("WORKSITE_WINDOW_SCREENSHOT");
  WS_NEEDS(status == 0, "the window could not open here");

  bool reset = false;
  for (const auto& line : ui.engine.log().lines())
    reset = reset || line.text.find("the GL context was lost") != std::string::npos;
  EXPECT_TRUE(reset);
  int w = 0, h = 0, n = 0;
  stbi_uc* image = stbi_load(shot.c_str(), &w, &h, &n, 3);
  ASSERT_NE(image, nullptr);
  auto at = [&](int x, int y) {
    const stbi_uc* p = image + (static_cast<std::size_t>(y) * w + x) * 3;
    return std::array<int, 3>{p[0], p[1], p[2]};
  };
  EXPECT_EQ(at(w / 2, h / 2), (std::array<int, 3>{0, 255, 0}));  // the panel: the UI
  // The camera's red, through the tone curve: the scene.
  const std::array<int, 3> corner = at(10, 10);
  EXPECT_TRUE(corner[0] > 200 && corner[1] < 30 && corner[2] < 30)
      << corner[0] << " " << corner[1] << " " << corner[2];
  // The label's glyphs, from the font atlas made again: blue letters, red between them.
  int blue = 0, all = 0;
  for (int y = h * 2 / 9; y < h * 3 / 9; ++y)
    for (int x = w / 4; x < w * 3 / 4; ++x, ++all) {
      const std::array<int, 3> c = at(x, y);
      if (c[2] > 150 && c[0] < 100) ++blue;
    }
  EXPECT_GT(blue, all / 50);
  EXPECT_LT(blue, all / 2);
  stbi_image_free(image);
}

}  // namespace
}  // namespace ws
