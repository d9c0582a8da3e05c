#include "engine/ui/pinch_gesture.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/input/scripted_input_backend.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace ws {
namespace {

TEST(PinchGesture, FreeFingersSpreadingOrClosingCountAndAWidgetsFingerDoesNot) {
  Engine engine;
  engine.log().setEcho(false);
  ScriptedInputBackend& script = ScriptedInputBackend::install(engine);
  GameObject* canvas = engine.createObject("Canvas");
  canvas->addComponent<Canvas>();
  GameObject* pedal = engine.createObject("Pedal", canvas);
  auto* rect = pedal->addComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = {1, 0};
  rect->size = {200, 200};  // 1080..1280 by 0..200 on a 1280x720 screen
  pedal->addComponent<Button>();
  PinchGesture pinch;
  // Each row: the fingers down in one frame, and the spread it reads.
  struct Row {
    std::vector<TouchPoint> fingers;
    float spread;
  };
  const Row rows[] = {
      {{{0, {400, 360}}, {1, {600, 360}}}, 0},     // both just came down
      {{{0, {350, 360}}, {1, {650, 360}}}, 100},   // spread from 200 to 300 apart
      {{{0, {350, 360}}, {1, {650, 360}}}, 0},     // held still
      {{{0, {400, 360}}, {1, {560, 360}}}, -140},  // closed to 160
      {{{0, {400, 360}}}, 0},                      // one finger alone
      // A finger put down on the pedal is the pedal's, wherever it then slides.
      {{{0, {400, 360}}, {2, {1180, 100}}}, 0},
      {{{0, {300, 360}}, {2, {1180, 400}}}, 0},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    script.setTouches(rows[i].fingers);
    engine.runFrame(0.02f);
    EXPECT_NEAR(pinch.spread(engine), rows[i].spread, 1e-3f) << "row " << i;
  }
}

TEST(PinchGesture, OneFreeFingerDragsAndAWidgetsFingerOrASecondFingerDoesNot) {
  Engine engine;
  engine.log().setEcho(false);
  ScriptedInputBackend& script = ScriptedInputBackend::install(engine);
  GameObject* canvas = engine.createObject("Canvas");
  canvas->addComponent<Canvas>();
  GameObject* pedal = engine.createObject("Pedal", canvas);
  auto* rect = pedal->addComponent<RectTransform>();
  rect->anchorMin = rect->anchorMax = rect->pivot = {1, 0};
  rect->size = {200, 200};  // 1080..1280 by 0..200 on a 1280x720 screen
  pedal->addComponent<Button>();
  PinchGesture gesture;
  struct Row {
    std::vector<TouchPoint> fingers;
    Vec2 drag;
  };
  const Row rows[] = {
      {{{0, {400, 360}}}, {0, 0}},                    // just came down
      {{{0, {430, 350}}}, {30, -10}},                 // slid
      {{{0, {430, 350}}, {1, {600, 360}}}, {0, 0}},   // a second finger: a pinch, not a drag
      {{}, {0, 0}},                                   // lifted
      {{{2, {1180, 100}}}, {0, 0}},                   // down on the pedal
      {{{2, {900, 300}}}, {0, 0}},                    // the pedal's, wherever it slides
      {{{2, {900, 300}}, {3, {500, 360}}}, {0, 0}},   // a free finger comes down beside it
      {{{2, {900, 300}}, {3, {520, 360}}}, {20, 0}},  // and drags alone
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    script.setTouches(rows[i].fingers);
    engine.runFrame(0.02f);
    const Vec2 drag = gesture.drag(engine);
    EXPECT_NEAR(drag.x, rows[i].drag.x, 1e-3f) << "row " << i;
    EXPECT_NEAR(drag.y, rows[i].drag.y, 1e-3f) << "row " << i;
  }
}

}  // namespace
}  // namespace ws
