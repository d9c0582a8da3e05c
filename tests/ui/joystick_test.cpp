/*
 * Drives one joystick by pointer drags and by direct values, and reads it back through the engine
 * by its name. The rows share that stick, so each drag has to replace the value the last one left.
 */
#include "engine/ui/joystick.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace ws {
namespace {

TEST(Joystick, ReadsByNameAndFollowsTheDragWithinItsRim) {
  Engine engine;
  engine.log().setEcho(false);
  GameObject* canvas = engine.createObject("Canvas");
  canvas->addComponent<Canvas>();
  GameObject* pad = engine.createObject("Pad", canvas);
  auto* rect = pad->addComponent<RectTransform>();
  rect->size = {200, 200};  // centred on a 1280x720 screen: 540..740 by 260..460
  auto* stick = pad->addComponent<Joystick>();
  stick->joystickName = "vincana";
  const Vec2 screen{1280, 720};

  struct Row {
    Vec2 pointer;
    float horizontal, vertical;
  };
  // The offset from the centre is divided by half the rect, 100: pointer 690 is 50 right of 640,
  // so 0.5. Beyond the rim only the direction counts: (740, 460) gives (1, 1), cut to length 1 as
  // 0.70711 each.
  for (const Row& r : {Row{{640, 360}, 0, 0}, Row{{690, 360}, 0.5f, 0}, Row{{640, 260}, 0, -1},
                       Row{{1000, 360}, 1, 0}, Row{{740, 460}, 0.70711f, 0.70711f}}) {
    stick->drag(r.pointer, screen);
    EXPECT_NEAR(Joystick::horizontalOf(engine, "vincana"), r.horizontal, 1e-4) << r.pointer.x;
    EXPECT_NEAR(Joystick::verticalOf(engine, "vincana"), r.vertical, 1e-4) << r.pointer.y;
  }
  // Each axis is limited by itself here: 3 becomes 1 while -0.25 stays as given.
  stick->setValue({3, -0.25f});
  EXPECT_FLOAT_EQ(stick->horizontal, 1);
  EXPECT_FLOAT_EQ(stick->vertical, -0.25f);
  stick->release();
  EXPECT_FLOAT_EQ(Joystick::horizontalOf(engine, "vincana"), 0);
  // A name no joystick has, or one on an inactive object, reads 0.
  stick->setValue({1, 1});
  // The stick has just been pushed to (1, 1), so a zero from here on cannot come from a stick at
  // rest.
  EXPECT_FLOAT_EQ(Joystick::horizontalOf(engine, "sag"), 0);
  pad->setActive(false);
  EXPECT_FLOAT_EQ(Joystick::verticalOf(engine, "vincana"), 0);
}

}  // namespace
}  // namespace ws
