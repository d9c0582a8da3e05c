/*
 * Sends pointer presses, moves and releases to the router at screen points and checks what the
 * widgets under them do. A press picks the widget, and that pointer then drives it until release,
 * even when it has left the rect. Button events are looked at after a frame has run, while the
 * joystick's values are read straight after the call. With a recorder set, the router also writes
 * the joystick's changes as replay steps.
 */
#include "engine/backend/ui_pointer_router.h"

#include <gtest/gtest.h>

#include "engine/backend/recorder.h"
#include "engine/core/json.h"
#include "engine/ui/joystick.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/backend/ui_fixture.h"

namespace ws {
namespace {

// A 1280 x 720 screen, so canvas units are pixels; the centre is (640, 360).
const Vec2 kScreen{1280, 720};

struct RouterTest : ::testing::Test {
  test::UiFixture ui;
  // Refers to the router inside the fixture's engine, so ui has to be declared above it.
  UiPointerRouter& router = ui.engine.require<UiPointerRouter>();
  std::vector<std::string> events;
  RouterTest() { router.setScreenSize(kScreen); }
  void frame() { ui.engine.runFrame(0.02f); }
};

TEST_F(RouterTest, HeldButtonPressesOnDownAndReleasesAndClicksOnUpInside) {
  ui.button("Raise", {0, 0}, {200, 100}, events);
  EXPECT_TRUE(router.pointerDown(0, {650, 370}));
  frame();
  EXPECT_EQ(events, (std::vector<std::string>{"down"}));
  frame();  // held: nothing more
  EXPECT_EQ(events.size(), 1u);
  // The button spans (540, 310) to (740, 410). This is not the point pressed, but it is inside,
  // and that is enough for a click.
  router.pointerUp(0, {700, 380});
  frame();
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
}

// A pointer pressed on a second button while it still holds the first (its release never
// came) lets the first go before the second is pressed.
TEST_F(RouterTest, APressOnASecondButtonReleasesTheFirst) {
  std::vector<std::string> second;
  ui.button("Raise", {0, 0}, {200, 100}, events);
  // Canvas y counts upwards, so 200 below the centre is screen y 360 - 200 = 160.
  ui.button("Lower", {0, -200}, {200, 100}, second);
  router.pointerDown(0, {640, 360});
  frame();
  router.pointerDown(0, {640, 160});
  frame();
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
  EXPECT_EQ(second, (std::vector<std::string>{"down"}));
  // child(0) is Raise, the first widget made below the canvas.
  EXPECT_FALSE(router.pressed(*ui.canvas->child(0)));
}

TEST_F(RouterTest, ReleaseOutsideTheButtonDoesNotClick) {
  ui.button("Raise", {0, 0}, {200, 100}, events);
  router.pointerDown(0, {640, 360});
  router.pointerMove(0, {1000, 100});
  // The button still gets its up event, so whatever its press started can end; just the click is
  // withheld.
  router.pointerUp(0, {1000, 100});
  frame();
  EXPECT_EQ(events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(RouterTest, PointsOutsideEveryWidgetAndDisabledCanvasesReachNothing) {
  ui.button("Raise", {0, 0}, {200, 100}, events);
  // The result tells whether the press reached a widget. The second press is on the button itself
  // and fails because its canvas is disabled.
  EXPECT_FALSE(router.pointerDown(0, {100, 100}));
  ui.canvas->getComponent<Canvas>()->setEnabled(false);
  EXPECT_FALSE(router.pointerDown(1, {640, 360}));
  // Releasing pointers that hold nothing must send no events either.
  router.pointerUp(0, {100, 100});
  router.pointerUp(1, {640, 360});
  frame();
  EXPECT_TRUE(events.empty());
}

TEST_F(RouterTest, JoystickFollowsTheDragAndRestsOnRelease) {
  auto* pad = ui.widget("Pad", {-400, -200}, {200, 200})->addComponent<Joystick>();
  pad->joystickName = "vincana";
  const Vec2 centre{240, 160};
  router.pointerDown(3, centre);
  router.pointerMove(3, centre + Vec2(50, -50));
  // The drag is measured against half the pad's size: 50 of 100 units gives 0.5, and downwards is
  // negative.
  EXPECT_FLOAT_EQ(Joystick::horizontalOf(ui.engine, "vincana"), 0.5f);
  EXPECT_FLOAT_EQ(Joystick::verticalOf(ui.engine, "vincana"), -0.5f);
  router.pointerUp(3, centre + Vec2(50, -50));
  EXPECT_FLOAT_EQ(pad->horizontal, 0.0f);
  EXPECT_FLOAT_EQ(pad->vertical, 0.0f);
}

// The router knows the pad only through its hooks: the drag, the release and the step
// that replays it, written once per change.
TEST_F(RouterTest, JoystickDragIsRecordedAsTheStepThatReplaysIt) {
  Recorder recorder("giris", Json::object());
  router.setRecorder(&recorder);
  auto* pad = ui.widget("Pad", {-400, -200}, {200, 200})->addComponent<Joystick>();
  // The name is the key in the recorded step, so it is set before the first press.
  pad->joystickName = "vincana";
  const Vec2 centre{240, 160};
  router.pointerDown(3, centre + Vec2(50, 0));
  // The same point again changes nothing, so the four calls give three steps, the last being the
  // return to rest.
  router.pointerMove(3, centre + Vec2(50, 0));
  router.pointerMove(3, centre + Vec2(0, 100));
  router.pointerUp(3, centre + Vec2(0, 100));
  const Json expected = Json::parse(R"([
    {"joystick": {"vincana": [0.5, 0.0]}}, {"joystick": {"vincana": [0.0, 1.0]}},
    {"joystick": {"vincana": [0.0, 0.0]}}])");
  EXPECT_EQ(recorder.scenario()["steps"], expected) << recorder.scenario().dump();
}

TEST_F(RouterTest, SliderTakesTheValueUnderThePointerAndToggleFlipsOnRelease) {
  GameObject* s = ui.widget("Height", {0, 200}, {400, 40});
  auto* slider = s->addComponent<Slider>();
  slider->setMaxValue(10);
  GameObject* t = ui.widget("Ambient", {0, -200}, {100, 40});
  auto* toggle = t->addComponent<Toggle>();
  // Compared with its own starting state, so the test does not depend on the toggle's default.
  const bool wasOn = toggle->isOn();

  // The slider runs from x = 440 to 840, so 540 is a quarter along and gives 2.5 of 10.
  router.pointerDown(0, {640 - 200 + 100, 560});  // a quarter along
  frame();
  EXPECT_FLOAT_EQ(slider->value(), 2.5f);
  router.pointerMove(0, {2000, 560});  // past the end: clamped
  frame();
  EXPECT_FLOAT_EQ(slider->value(), 10.0f);
  router.pointerUp(0, {2000, 560});

  router.pointerDown(0, {640, 160});
  router.pointerUp(0, {640, 160});
  frame();
  EXPECT_EQ(toggle->isOn(), !wasOn);
}

}  // namespace
}  // namespace ws
