/*
 * Feeds keys, axis values, a pointer position and an acceleration into a scripted backend, runs a
 * frame, and checks what Input then reports. The frame is the step that matters: values set on the
 * script reach Input at the next frame and stay until they are changed. Cursor requests go the
 * other way, from Input to the script, and are checked after a frame too. The last test runs an
 * engine with no scripted backend.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "input_fixture.h"

namespace ws {
namespace {

struct AxisCase {
  const char* name;
  std::vector<KeyCode> held;
  // Empty means the axis is not fed at all. When keys and a fed value meet, the larger magnitude
  // wins: the left arrow's -1 beats 0.5. On a tie the fed value wins, so 1.0 against A's -1 gives
  // 1.
  std::optional<float> fedHorizontal;
  float horizontal, vertical;
};

class DefaultAxes : public test::InputTest, public ::testing::WithParamInterface<AxisCase> {};

TEST_P(DefaultAxes, FollowKeysAndFedValues) {
  const AxisCase& c = GetParam();
  // Keys and fed values are all set before the one frame, so Input samples them together.
  for (KeyCode k : c.held) script.pressKey(k);
  if (c.fedHorizontal) script.setAxis("Horizontal", *c.fedHorizontal);
  frame();
  EXPECT_EQ(input.getAxis("Horizontal"), c.horizontal);
  EXPECT_EQ(input.getAxis("Vertical"), c.vertical);
  EXPECT_EQ(input.getAxisRaw("Horizontal"), c.horizontal);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultAxes,
    ::testing::Values(
        AxisCase{"Nothing", {}, std::nullopt, 0, 0},
        AxisCase{"RightArrow", {KeyCode::RightArrow}, std::nullopt, 1, 0},
        AxisCase{"A", {KeyCode::A}, std::nullopt, -1, 0},
        AxisCase{"AAndDCancel", {KeyCode::A, KeyCode::D}, std::nullopt, 0, 0},
        AxisCase{"W", {KeyCode::W}, std::nullopt, 0, 1},
        AxisCase{
            "DownArrowAndLeft", {KeyCode::DownArrow, KeyCode::LeftArrow}, std::nullopt, -1, -1},
        AxisCase{"FedValue", {}, 0.25f, 0.25f, 0},
        AxisCase{"KeysBeatASmallerFedValue", {KeyCode::LeftArrow}, 0.5f, -1, 0},
        AxisCase{"FedValueWinsATie", {KeyCode::A}, 1.0f, 1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

using InputState = test::InputTest;

// Nothing is set again inside the loop, so the second and third frames show that sampling does not
// use a value up.
TEST_F(InputState, ValuesHoldUntilChanged) {
  script.setAxis("Mouse ScrollWheel", 0.1f);
  script.setAxis("Mouse X", -2.0f);
  script.setMousePosition(Vec2(640, 360));
  script.setAcceleration(Vec3(0.1f, 0, -1));
  for (int i = 0; i < 3; ++i) {
    frame();
    EXPECT_EQ(input.getAxis("Mouse ScrollWheel"), 0.1f);
    EXPECT_EQ(input.getAxis("Mouse X"), -2.0f);
    EXPECT_EQ(input.mousePosition(), Vec2(640, 360));
    EXPECT_EQ(input.acceleration(), Vec3(0.1f, 0, -1));
  }
  script.setAxis("Mouse ScrollWheel", 0.0f);
  // The script already holds zero, but Input still reports its last sample until the next frame.
  EXPECT_EQ(input.getAxis("Mouse ScrollWheel"), 0.1f) << "changes apply at the next sample";
  frame();
  EXPECT_EQ(input.getAxis("Mouse ScrollWheel"), 0.0f);
  EXPECT_EQ(input.getAxis("Mouse Y"), 0.0f);
  EXPECT_EQ(engine.log().count(), 0u);
}

// The second read must not add a line, or code that polls a misspelt axis would fill the log.
TEST_F(InputState, UndefinedAxisReadsZeroAndIsLoggedOnce) {
  frame();
  EXPECT_EQ(input.getAxis("Fire1"), 0.0f);
  EXPECT_EQ(input.getAxis("Fire1"), 0.0f);
  ASSERT_EQ(engine.log().count(), 1u);
  EXPECT_NE(engine.log().lines()[0].text.find("'Fire1'"), std::string::npos);
}

TEST_F(InputState, CursorRequestsReachTheBackend) {
  input.setCursorLocked(true);
  input.setCursorVisible(false);
  input.setCursorPicture("crosshair");
  frame();
  EXPECT_TRUE(script.cursor().locked);
  EXPECT_FALSE(script.cursor().visible);
  EXPECT_EQ(script.cursor().picture, "crosshair");
  // A picture set without a hot spot gets the corner (0, 0).
  EXPECT_EQ(script.cursor().hotSpot, Vec2(0, 0));
  input.setCursor("hook", {16, 12}, CursorMode::ForceSoftware);
  frame();
  EXPECT_EQ(script.cursor().picture, "hook");
  EXPECT_EQ(script.cursor().hotSpot, Vec2(16, 12));
  EXPECT_EQ(script.cursor().mode, CursorMode::ForceSoftware);
}

// With no devices to sample, a frame must still run and leave keys, axes and touches at zero.
TEST(InputWithoutBackend, ReadsAtRest) {
  Engine engine;
  Input& input = engine.require<Input>();
  engine.runFrame(0.02f);
  EXPECT_FALSE(input.anyKey());
  EXPECT_EQ(input.getAxis("Horizontal"), 0.0f);
  EXPECT_EQ(input.touchCount(), 0);
}

}  // namespace
}  // namespace ws
