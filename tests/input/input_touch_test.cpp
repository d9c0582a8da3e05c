/*
 * Feeds scripted finger lists to the engine and checks the touches that the input reports after
 * each frame. A test sets the list with setTouches, runs frame(), then reads touchCount() and
 * touch(i). The list stays in force until it is replaced, so a frame run without a new one sees
 * the same fingers again. A finger that drops out of the list is reported for one more frame as
 * Ended.
 */
#include <gtest/gtest.h>

#include <vector>

#include "input_fixture.h"

namespace ws {
namespace {

using InputTouches = test::InputTest;

void expectTouch(const Touch& t, int finger, TouchPhase phase, Vec2 position, Vec2 delta) {
  EXPECT_EQ(t.fingerId, finger);
  EXPECT_EQ(t.phase, phase);
  EXPECT_EQ(t.position, position);
  EXPECT_EQ(t.deltaPosition, delta);
}

TEST_F(InputTouches, PhaseAndDeltaSinceTheLastFrame) {
  script.setTouches({{0, Vec2(100, 200)}});
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  expectTouch(input.touch(0), 0, TouchPhase::Began, Vec2(100, 200), Vec2(0, 0));

  // The delta is the new position minus that of the frame before: (103, 198) - (100, 200) = (3,
  // -2).
  script.setTouches({{0, Vec2(103, 198)}, {1, Vec2(5, 5)}});
  frame();
  ASSERT_EQ(input.touchCount(), 2);
  expectTouch(input.touch(0), 0, TouchPhase::Moved, Vec2(103, 198), Vec2(3, -2));
  expectTouch(input.touch(1), 1, TouchPhase::Began, Vec2(5, 5), Vec2(0, 0));

  frame();
  expectTouch(input.touch(0), 0, TouchPhase::Stationary, Vec2(103, 198), Vec2(0, 0));

  // With finger 0 gone, finger 1 takes index 0, so an index does not name a finger from one frame
  // to the next; fingerId does.
  script.setTouches({{1, Vec2(5, 5)}});
  frame();
  ASSERT_EQ(input.touchCount(), 2);
  expectTouch(input.touch(0), 1, TouchPhase::Stationary, Vec2(5, 5), Vec2(0, 0));
  expectTouch(input.touch(1), 0, TouchPhase::Ended, Vec2(103, 198), Vec2(0, 0));

  script.setTouches({});
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  frame();
  EXPECT_EQ(input.touchCount(), 0);
}

// Lifted and put down again between two frames: the first touch ends where it was and a new
// one begins where the finger came down, with no movement carried across.
TEST_F(InputTouches, ALiftAndAPressInOneFrameEndOneTouchAndBeginAnother) {
  script.setTouches({{0, Vec2(100, 200)}});
  frame();
  TouchPoint again{0, Vec2(400, 50)};
  again.pressedAgain = true;
  script.setTouches({again});
  frame();
  ASSERT_EQ(input.touchCount(), 2);
  expectTouch(input.touch(0), 0, TouchPhase::Ended, Vec2(100, 200), Vec2(0, 0));
  expectTouch(input.touch(1), 0, TouchPhase::Began, Vec2(400, 50), Vec2(0, 0));
  script.setTouches({{0, Vec2(400, 50)}});
  frame();
  ASSERT_EQ(input.touchCount(), 1);
  expectTouch(input.touch(0), 0, TouchPhase::Stationary, Vec2(400, 50), Vec2(0, 0));
}

TEST_F(InputTouches, GivenPhaseAndDeltaAreReportedAsTheyAre) {
  // The finger does not move, so a derived phase would be Stationary by the second frame; the loop
  // runs twice to show that the given values win.
  script.setTouches({{0, Vec2(100, 200), TouchPhase::Moved, Vec2(3, 0)}});
  for (int i = 0; i < 2; ++i) {
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    expectTouch(input.touch(0), 0, TouchPhase::Moved, Vec2(100, 200), Vec2(3, 0));
  }
}

TEST_F(InputTouches, TouchOutOfRangeIsHarmlessAndLoggedOnce) {
  frame();
  // A finger id of -1 marks a touch that does not exist. Two bad reads, one past the end and one
  // negative, add one log entry between them.
  EXPECT_EQ(input.touch(0).fingerId, -1);
  EXPECT_EQ(input.touch(-3).fingerId, -1);
  EXPECT_EQ(engine.log().count(), 1u);
}

}  // namespace
}  // namespace ws
