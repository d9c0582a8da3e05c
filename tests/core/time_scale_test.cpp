/*
 * Runs a small engine for 30 frames of 0.02 s at several time scales and checks that the game
 * clock, the fixed steps and a routine's wait follow the scale while the unscaled frame time does
 * not. A second test gives the property values it must refuse.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/json.h"
#include "recorder.h"

namespace ws {
namespace {

using testing_support::calls;
using testing_support::Recorder;

struct ScaledRun {
  float scale;
  double gameSeconds;  // after 30 real frames of 0.02 s
  // The counts fit a fixed step of 0.02 game seconds: 0.15 s at scale 0.25 holds 7 whole steps,
  // and the 0.01 s left over runs none.
  long fixedSteps;
  int blinks;  // a routine waiting 0.3 game seconds
};

class TimeScale : public ::testing::TestWithParam<ScaledRun> {};

TEST_P(TimeScale, ScalesTheClockTheFixedStepsAndTheWaits) {
  const ScaledRun& run = GetParam();
  // The recorded calls outlive a single test, so entries from an earlier run would add to the
  // count below.
  calls().clear();
  Engine engine;
  engine.log().setEcho(false);
  Recorder* r = engine.createObject("O")->addComponent<Recorder>();
  std::string error;
  ASSERT_TRUE(engine.property("timeScale")->set(run.scale, error)) << error;
  r->startRoutine("Blink");
  for (int i = 0; i < 30; ++i) engine.runFrame(0.02f);
  EXPECT_NEAR(engine.time().time, run.gameSeconds, 1e-5);
  EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime, 0.02f);
  EXPECT_EQ(std::count(calls().begin(), calls().end(), "r.FixedUpdate"), run.fixedSteps);
  EXPECT_EQ(r->blinks, run.blinks);
}

INSTANTIATE_TEST_SUITE_P(Runs, TimeScale,
                         ::testing::Values(ScaledRun{1, 0.6, 30, 1}, ScaledRun{0.5f, 0.3, 15, 1},
                                           ScaledRun{0.25f, 0.15, 7, 0}, ScaledRun{0, 0, 0, 0},
                                           ScaledRun{2, 1.2, 60, 1}));

TEST(TimeScaleValue, RefusesWhatIsNotAScaleAndKeepsTheOldOne) {
  Engine engine;
  for (const Json& bad : {Json(-1), Json(11), Json("fast"), Json(nullptr)}) {
    std::string error;
    EXPECT_FALSE(engine.property("timeScale")->set(bad, error)) << bad.dump();
    EXPECT_NE(error.find("expected a time scale of 0..10"), std::string::npos) << error;
  }
  EXPECT_EQ(engine.property("timeScale")->get(), Json(1.0f));
}

}  // namespace
}  // namespace ws
