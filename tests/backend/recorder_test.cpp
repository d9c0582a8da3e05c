/*
 * Feeds hand-made input frames to a recorder and compares the scenario it builds with the steps a
 * replay would read. Within a frame the order is observe(), then widget and joystick steps, then
 * frameDone(), which closes the frame with its time. Inputs therefore stand before the frames step
 * that consumes them. The other tests cover the rounding of frame times and a file that cannot be
 * opened.
 */
#include "engine/backend/recorder.h"

#include <gtest/gtest.h>

#include "engine/core/json.h"

namespace ws {

TEST(Recorder, WritesInputsBeforeTheFrameThatSeesThemAndFoldsQuietFrames) {
  Recorder recorder("giris", Json{{"TruckLevelNum", 3}});
  InputFrame frame;
  frame.acceleration = {0, 0, -1};
  frame.axes["Mouse X"] = 0;
  recorder.observe(frame);
  recorder.frameDone(0.0166f);

  frame.keys = {{KeyCode::LeftShift, true}, {KeyCode::A, true}};
  frame.axes["Mouse X"] = 0.3f;
  frame.touches = {{0, {100, 200}, std::nullopt, std::nullopt}};
  recorder.observe(frame);
  recorder.widget({{"pointerDown", "Canvas/Raise"}});
  recorder.joystick("vincana", 0.5f, 0);
  // This frame and the two quiet ones after it share one step, {"frames": 3, "dt": 0.0166}:
  // nothing was written between them and their times round alike.
  recorder.frameDone(0.0166f);

  // Keys are events and must be cleared by hand, while touches and axes are states: left as they
  // were, they add no step.
  frame.keys = {};
  frame.axes["Mouse X"] = 0.3f;  // unchanged values are not repeated
  recorder.observe(frame);
  recorder.frameDone(0.0166f);
  recorder.frameDone(0.01663f);  // the same to 0.1 ms
  frame.keys = {{KeyCode::A, false}};
  recorder.observe(frame);
  recorder.widget({{"click", "Canvas/Raise"}});
  recorder.frameDone(0.02f);

  const Json expected = Json::parse(R"({
    "scene": "giris", "prefs": {"TruckLevelNum": 3},
    "steps": [
      {"acceleration": [0, 0, -1]},
      {"frames": 1, "dt": 0.0166},
      {"keyDown": "LeftShift"}, {"keyDown": "A"}, {"axis": {"Mouse X": 0.3}},
      {"touches": [{"fingerId": 0, "position": [100, 200]}]},
      {"pointerDown": "Canvas/Raise"}, {"joystick": {"vincana": [0.5, 0]}},
      {"frames": 3, "dt": 0.0166},
      {"keyUp": "A"}, {"click": "Canvas/Raise"},
      {"frames": 1, "dt": 0.02}
    ]})");
  const Json got = recorder.scenario();
  // Stops here on a length mismatch, as the loop indexes both lists by the same i.
  ASSERT_EQ(got["steps"].size(), expected["steps"].size()) << got.dump(1);
  for (std::size_t i = 0; i < got["steps"].size(); ++i) {
    const Json& a = got["steps"][i];
    const Json& b = expected["steps"][i];
    // Numbers compare within the rounding the recorder applies.
    if (a.contains("dt")) {
      EXPECT_EQ(a["frames"], b["frames"]) << i;
      EXPECT_NEAR(a["dt"].get<double>(), b["dt"].get<double>(), 1e-6) << i;
    } else if (a.contains("axis")) {
      EXPECT_NEAR(a["axis"]["Mouse X"].get<double>(), 0.3, 1e-6);
    } else {
      EXPECT_EQ(a, b) << i;
    }
  }
  EXPECT_EQ(got["scene"], "giris");
  EXPECT_EQ(got["prefs"], expected["prefs"]);
}

// The frame a session runs is the one its replay runs: the time written, read back as a
// replay reads it, is the very float the session's frame ran for, and never 0.
TEST(Recorder, WritesTheFrameTimeTheSessionRan) {
  // 0.00004 and 0 would round to no time at all at 0.1 ms. For 0 the two bounds below leave just
  // one result, 0.0001.
  for (const float dt : {0.016666668f, 0.0166f, 0.01663f, 0.24999f, 0.00004f, 0.0f, 0.1234567f}) {
    Recorder recorder("giris", Json::object());
    const float ran = Recorder::frameTime(dt);
    recorder.frameDone(dt);
    // Goes through text and back, so digits lost in printing would show up too.
    const Json written = Json::parse(recorder.scenario().dump());
    EXPECT_EQ(written["steps"][0]["dt"].get<float>(), ran) << dt;
    EXPECT_GE(ran, 1e-4f) << dt;
    EXPECT_NEAR(ran, dt, 1e-4f) << dt;
  }
}

TEST(Recorder, ReportsAFileItCannotWrite) {
  Recorder recorder("giris", Json::object());
  std::string error;
  EXPECT_FALSE(recorder.write("/nonexistent-dir/session.json", error));
  EXPECT_NE(error.find("/nonexistent-dir/session.json"), std::string::npos);
}

}  // namespace ws
