#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input_fixture.h"

namespace ws {
namespace {

// One frame of a timeline: what happens before it is sampled ('p' press, 'r' release, in
// order), then what the frame reads: held, went down, went up.
struct Step {
  const char* actions;
  bool held, down, up;
};

struct Timeline {
  const char* name;
  bool mouse;  // mouse button 1 instead of key A
  std::vector<Step> steps;
};

class ButtonTimeline : public test::InputTest, public ::testing::WithParamInterface<Timeline> {};

TEST_P(ButtonTimeline, EdgesLastExactlyOneFrame) {
  const Timeline& t = GetParam();
  for (std::size_t i = 0; i < t.steps.size(); ++i) {
    const Step& s = t.steps[i];
    for (const char* a = s.actions; *a; ++a) {
      const bool press = *a == 'p';
      if (t.mouse)
        press ? script.pressMouseButton(1) : script.releaseMouseButton(1);
      else
        press ? script.pressKey(KeyCode::A) : script.releaseKey(KeyCode::A);
    }
    frame();
    const bool held = t.mouse ? input.getMouseButton(1) : input.getKey(KeyCode::A);
    const bool down = t.mouse ? input.getMouseButtonDown(1) : input.getKeyDown(KeyCode::A);
    const bool up = t.mouse ? input.getMouseButtonUp(1) : input.getKeyUp(KeyCode::A);
    EXPECT_EQ(held, s.held) << "frame " << i;
    EXPECT_EQ(down, s.down) << "frame " << i;
    EXPECT_EQ(up, s.up) << "frame " << i;
    EXPECT_EQ(input.anyKey(), s.held) << "frame " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Timelines, ButtonTimeline,
    ::testing::Values(
        Timeline{"PressHoldRelease",
                 false,
                 {{"p", 1, 1, 0}, {"", 1, 0, 0}, {"", 1, 0, 0}, {"r", 0, 0, 1}, {"", 0, 0, 0}}},
        // A tap shorter than a frame still reads down, held, then up in the next frame.
        Timeline{"TapBetweenSamples", false, {{"pr", 1, 1, 0}, {"", 0, 0, 1}, {"", 0, 0, 0}}},
        Timeline{"TwoTapsBetweenSamplesAreOne", false, {{"prpr", 1, 1, 0}, {"", 0, 0, 1}}},
        Timeline{
            "RepeatedPressIsNoNewEdge", false, {{"p", 1, 1, 0}, {"p", 1, 0, 0}, {"r", 0, 0, 1}}},
        Timeline{"ReleaseAndPressInOneGap",
                 false,
                 {{"p", 1, 1, 0}, {"rp", 1, 1, 1}, {"", 1, 0, 0}, {"r", 0, 0, 1}}},
        Timeline{"ReleaseWithoutPress", false, {{"r", 0, 0, 0}}},
        Timeline{"MouseButton",
                 true,
                 {{"p", 1, 1, 0}, {"", 1, 0, 0}, {"r", 0, 0, 1}, {"pr", 1, 1, 0}, {"", 0, 0, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Notes each hook that saw Space go down, once per hook in a row.
class KeyProbe : public Component {
 public:
  std::vector<std::string> seen;
  void Start() override { note("Start"); }
  void FixedUpdate() override { note("FixedUpdate"); }
  void Update() override { note("Update"); }
  void LateUpdate() override { note("LateUpdate"); }

 private:
  void note(const char* hook) {
    if (!engine().require<Input>().getKeyDown(KeyCode::Space)) return;
    if (seen.empty() || seen.back() != hook) seen.push_back(hook);
  }
};

using InputFrameOrder = test::InputTest;

TEST_F(InputFrameOrder, InputIsSampledBeforeEveryHookOfTheFrame) {
  auto* probe = engine.createObject("Probe")->addComponent<KeyProbe>();
  script.pressKey(KeyCode::Space);
  EXPECT_FALSE(input.getKeyDown(KeyCode::Space)) << "nothing applies before the frame";
  engine.runFrame(0.05f);
  EXPECT_EQ(probe->seen,
            (std::vector<std::string>{"Start", "FixedUpdate", "Update", "LateUpdate"}));
  engine.runFrame(0.05f);
  EXPECT_EQ(probe->seen.size(), 4u) << "went down only in the first frame";
  EXPECT_TRUE(input.getKey(KeyCode::Space));
}

}  // namespace
}  // namespace ws
