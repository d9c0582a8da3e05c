/*
 * Feeds synthetic SDL events to the input backend and checks the InputFrame each poll produces.
 * handle() gathers events between frames, and poll() turns what has gathered into one frame. Keys,
 * mouse buttons and axis movement are reported once, while held touches and tilt carry on from
 * poll to poll. Positions are flipped from SDL's top-left origin to a bottom-left one, which is
 * why the fixture sets the window size first.
 */
#include "engine/backend/sdl_input_backend.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace ws {
namespace {

// Events as SDL delivers them, on a 800 x 600 window; no display is needed to feed them.
SDL_Event key(SDL_Scancode code, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  // SDL sends further key-down events while a key is held and marks them with a nonzero repeat.
  e.key.repeat = repeat;
  return e;
}
SDL_Event button(bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event motion(int x, int y, int dx, int dy) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  // x and y are the position in the window, xrel and yrel the step since the previous motion
  // event.
  e.motion.x = x, e.motion.y = y, e.motion.xrel = dx, e.motion.yrel = dy;
  return e;
}
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, not as
  // pixels.
  e.tfinger.x = x, e.tfinger.y = y;
  return e;
}

struct SdlInputTest : ::testing::Test {
  SdlInputBackend input;
  InputFrame frame;
  SdlInputTest() { input.setWindowSize(800, 600); }
  // The same frame is filled again each time, so a poll must also clear what the previous one left
  // in it.
  void poll() { input.poll(frame); }
};

TEST_F(SdlInputTest, KeysArriveOnceInOrderAndRepeatsAreDropped) {
  input.handle(key(SDL_SCANCODE_LSHIFT, true));
  input.handle(key(SDL_SCANCODE_A, true));
  input.handle(key(SDL_SCANCODE_A, true, true));
  input.handle(key(SDL_SCANCODE_A, false));
  poll();
  ASSERT_EQ(frame.keys.size(), 3u);
  EXPECT_EQ(frame.keys[0].key, KeyCode::LeftShift);
  EXPECT_TRUE(frame.keys[1].down);
  EXPECT_FALSE(frame.keys[2].down);
  poll();
  EXPECT_TRUE(frame.keys.empty());
  // Focus lost with Shift still down: it is let go, so it cannot stick.
  input.releaseAll();
  poll();
  // A was already up, so Shift alone yields a release.
  ASSERT_EQ(frame.keys.size(), 1u);
  EXPECT_EQ(frame.keys[0].key, KeyCode::LeftShift);
  EXPECT_FALSE(frame.keys[0].down);
}

TEST_F(SdlInputTest, PointerAxesAreTheMovementSinceTheLastFrame) {
  input.handle(motion(100, 100, 10, 0));
  input.handle(motion(110, 80, 10, -20));
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = 2;
  input.handle(wheel);
  poll();
  // The two motions add up: 10 + 10 pixels at 0.1 each give 2. Likewise two wheel notches give
  // 0.2.
  EXPECT_FLOAT_EQ(frame.axes["Mouse X"], 2.0f);
  EXPECT_FLOAT_EQ(frame.axes["Mouse Y"], 2.0f);  // up is positive
  EXPECT_FLOAT_EQ(frame.axes["Mouse ScrollWheel"], 0.2f);
  EXPECT_EQ(frame.mousePosition, Vec2(110, 520));  // origin bottom-left
  poll();
  EXPECT_FLOAT_EQ(frame.axes["Mouse X"], 0.0f);
  EXPECT_FLOAT_EQ(frame.axes["Mouse ScrollWheel"], 0.0f);
}

TEST_F(SdlInputTest, MouseIsFingerZeroAndATapBetweenFramesIsStillSeen) {
  input.handle(button(true, 200, 100));
  input.handle(button(false, 200, 100));
  poll();
  // The button was down and up before the poll, yet the touch must last one frame or the tap would
  // be lost.
  ASSERT_EQ(frame.touches.size(), 1u);
  EXPECT_EQ(frame.touches[0].fingerId, 0);
  EXPECT_EQ(frame.touches[0].position, Vec2(200, 500));
  ASSERT_EQ(frame.mouseButtons.size(), 2u);
  poll();
  EXPECT_TRUE(frame.touches.empty());

  input.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f));
  poll();
  ASSERT_EQ(frame.touches.size(), 1u);
  // SDL's own id 77 becomes 1, since 0 belongs to the mouse.
  EXPECT_EQ(frame.touches[0].fingerId, 1);
  // 0.5 of 800 is 400; 0.25 of 600 is 150 from the top, so 450 from the bottom.
  EXPECT_EQ(frame.touches[0].position, Vec2(400, 450));
  input.handle(finger(SDL_FINGERMOTION, 77, 0.25f, 0.5f));
  input.handle(finger(SDL_FINGERUP, 77, 0.25f, 0.5f));
  poll();
  // The lifted finger is still listed once, at its last position, and is gone at the next poll.
  ASSERT_EQ(frame.touches.size(), 1u);
  EXPECT_EQ(frame.touches[0].position, Vec2(200, 300));
  poll();
  EXPECT_TRUE(frame.touches.empty());
}

TEST_F(SdlInputTest, MouseLetGoAndPressedAgainBetweenFramesIsANewTouch) {
  input.handle(button(true, 200, 100));
  poll();
  EXPECT_FALSE(frame.touches[0].pressedAgain);
  // Without the flag this would look like one touch sliding from 200 to 300.
  input.handle(button(false, 200, 100));
  input.handle(button(true, 300, 100));
  poll();
  ASSERT_EQ(frame.touches.size(), 1u);
  EXPECT_TRUE(frame.touches[0].pressedAgain);
  poll();  // held on: the same touch
  ASSERT_EQ(frame.touches.size(), 1u);
  EXPECT_FALSE(frame.touches[0].pressedAgain);
}

TEST_F(SdlInputTest, TiltKeysLeanTheDeviceAndStayKeys) {
  poll();
  EXPECT_EQ(frame.acceleration, Vec3(0, 0, -1));
  input.handle(key(SDL_SCANCODE_PAGEDOWN, true));
  input.handle(key(SDL_SCANCODE_HOME, true));
  poll();
  EXPECT_EQ(frame.acceleration, Vec3(0.5f, 0.5f, -1));
  ASSERT_EQ(frame.keys.size(), 2u);
  EXPECT_EQ(frame.keys[0].key, KeyCode::PageDown);
  EXPECT_EQ(frame.keys[1].key, KeyCode::Home);
  input.handle(key(SDL_SCANCODE_PAGEDOWN, false));
  input.handle(key(SDL_SCANCODE_HOME, false));
  input.handle(key(SDL_SCANCODE_DELETE, true));
  poll();
  // The tilt follows the keys held now: letting both go removes their lean, and Delete alone leans
  // x the other way.
  EXPECT_EQ(frame.acceleration, Vec3(-0.5f, 0, -1));
}

}  // namespace
}  // namespace ws
