#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/backend/backend.h"
#include "engine/core/json.h"
#include "engine/ui/ui_layout.h"
#include "tests/backend/ui_fixture.h"
#include "tests/needs_device.h"

namespace ws {
namespace {

// Presses and releases the left mouse button at a widget's centre once the window is up,
// through SDL's own event queue, as a player's click arrives. The point is worked out from
// the window as it stands then, and the window and its display are kept for the test.
class ClickAt : public System {
 public:
  ClickAt(Engine& engine, GameObject& widget) : engine_(engine), widget_(&widget) {}
  // After the window's sampling: the click is read in the frame that follows.
  SystemOrder order() const override { return SystemOrder::Input; }
  void beginFrame() override {
    if (++frames_ == 3) {
      if (SDL_Window* window = SDL_GL_GetCurrentWindow()) {
        SDL_GetWindowSize(window, &windowSize.w, &windowSize.h);
        SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &usable);
      }
      const UiRect rect = screenRectOf(*widget_, Vec2(windowSize.w, windowSize.h));
      point_ = {rect.center().x, windowSize.h - rect.center().y};  // rows from the top
      // Pressed and let go in one go: the window's own events are read after both, so
      // another test's window taking the focus (and the press with it) cannot come between.
      push(SDL_MOUSEBUTTONDOWN);
      push(SDL_MOUSEBUTTONUP);
    }
    if (frames_ > 120) engine_.quit();  // the click never came
  }
  SDL_Rect windowSize{};
  SDL_Rect usable{};

 private:
  void push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    e.button.windowID = window ? SDL_GetWindowID(window) : 0;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<int>(point_.x);
    e.button.y = static_cast<int>(point_.y);
    SDL_PushEvent(&e);
  }
  Engine& engine_;
  Ref<GameObject> widget_;
  Vec2 point_;
  int frames_ = 0;
};

TEST(WindowClick, DrawnButtonReceivesAClickAtItsRect) {
  WS_NEEDS(std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"),
           "no display; run under xvfb-run to open the window");
  test::UiFixture ui;
  std::vector<std::string> events;
  Button* button = ui.button("Go", {300, -100}, {200, 100}, events);
  button->onClick.addListener([&ui](const Json&) { ui.engine.quit(); });

  WindowOptions options;
  options.width = 640;
  options.height = 360;
  auto& click = ui.engine.install(std::make_unique<ClickAt>(ui.engine, button->gameObject()));

  const int status = runWindow(ui.engine, options);
  WS_NEEDS(status == 0, "the window could not open here");
  EXPECT_EQ(click.windowSize.w, 640);
  EXPECT_EQ(click.windowSize.h, 360);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
}

// Asked for a window larger than the display, the game gets one that fits it, and a click
// at a button drawn in it lands on that button.
TEST(WindowClick, AWindowLargerThanTheDisplayFitsItAndClicksStillLand) {
  WS_NEEDS(std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"),
           "no display; run under xvfb-run to open the window");
  WS_NEEDS(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0, "no video system here");
  SDL_Rect usable{};
  const bool bounds = SDL_GetDisplayUsableBounds(0, &usable) == 0;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  WS_NEEDS(bounds, "the display's size is unknown here");

  test::UiFixture ui;
  std::vector<std::string> events;
  Button* button = ui.button("Go", {300, -100}, {200, 100}, events);
  button->onClick.addListener([&ui](const Json&) { ui.engine.quit(); });
  WindowOptions options;
  options.width = usable.w * 2;
  options.height = usable.w * 2 * 9 / 16;
  auto& click = ui.engine.install(std::make_unique<ClickAt>(ui.engine, button->gameObject()));

  const int status = runWindow(ui.engine, options);
  WS_NEEDS(status == 0, "the window could not open here");
  // The window as it opened: 16:9 filling the display it is on. That display is read again
  // once the window is up, as on a shared machine the display may not be the one seen above.
  const SDL_Rect shown = click.usable;
  ASSERT_GT(shown.w, 0);
  EXPECT_LT(shown.w, options.width);
  const int fitWidth = std::min(shown.w, shown.h * 16 / 9);
  EXPECT_EQ(click.windowSize.w, fitWidth);
  EXPECT_EQ(click.windowSize.h, fitWidth * 9 / 16);
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
}

}  // namespace
}  // namespace ws
