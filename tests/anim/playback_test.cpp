/*
 * Plays the boom scene's states frame by frame and checks the arm's pose, the normalized time, the
 * current state and the end stops reported by clip events. A test loads the scene, sets parameters
 * or calls Play, and then runs frames, since it is the frames that move the clip and take
 * transitions. The expected numbers rest on a frame of 0.1 s. Reports arrive through reflection in
 * the EndStopProbe on the Boom object, and events that cannot be delivered end up in the log.
 */
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "end_stop_probe.h"

namespace ws {
namespace {

using testing_support::AnimScene;
using testing_support::boomScene;
using testing_support::EndStopProbe;

TEST_F(AnimScene, SpeedParameterPlaysForwardAndBackAndRestsAtTheEndsReportingThem) {
  ASSERT_TRUE(load(boomScene())) << error;
  Animator& a = animator();
  // A reference to the probe's own list, so the later checks see reports as they arrive.
  auto& reports = engine.findPath("Boom")->getComponent<EndStopProbe>()->positions;
  frames(3);  // speed 0: nothing moves, nothing is reported
  EXPECT_FLOAT_EQ(arm().localPosition().y, 0.0f);
  EXPECT_TRUE(reports.empty());

  a.SetFloat("BigArmSpeed", 1);
  frames(5);
  // Five frames are 0.5 s, half of the 1 s clip, which lifts the arm by 2.
  EXPECT_NEAR(arm().localPosition().y, 1.0f, 1e-4f);
  EXPECT_NEAR(a.GetNormalizedTime(0), 0.5f, 1e-4f);
  frames(10);  // past the end: clamped, the end reported once
  EXPECT_NEAR(arm().localPosition().y, 2.0f, 1e-4f);
  EXPECT_FLOAT_EQ(a.GetNormalizedTime(0), 1.0f);
  EXPECT_EQ(reports, std::vector<int>{2});

  // At speed -2, two frames take 0.4 s off the clip: from 1.0 back to 0.6, and 0.6 of 2 is 1.2.
  a.SetFloat("BigArmSpeed", -2);
  frames(2);
  EXPECT_NEAR(arm().localPosition().y, 1.2f, 1e-4f);
  frames(10);
  EXPECT_NEAR(arm().localPosition().y, 0.0f, 1e-4f);
  // The outer parentheses stop the macro from splitting the braced list at its comma.
  EXPECT_EQ(reports, (std::vector<int>{2, 0}));

  // Setting off from an end is not reaching it, also when the state starts there.
  a.Play("Raise", 0, 0);
  a.SetFloat("BigArmSpeed", 1);
  frames(2);
  EXPECT_EQ(reports, (std::vector<int>{2, 0}));
}

TEST_F(AnimScene, PlayByNameStartsAtTheNormalizedTimeAndLoops) {
  ASSERT_TRUE(load(boomScene())) << error;
  Animator& a = animator();
  a.Play("BigOpen", 0, 0.25f);
  EXPECT_TRUE(a.IsInState(0, "BigOpen"));
  frames(5);  // 0.5 s + 0.5 s into a 2 s turn of 90 degrees
  EXPECT_NEAR(arm().localEulerAngles().y, 45.0f, 1e-3f);
  frames(20);  // wraps: 1 s into the second loop
  // The normalized time counts whole loops: 0.25 + 0.25 + 1.0 is 1.5. Only its fraction sets the
  // pose, so the angle is the same 45 degrees as before.
  EXPECT_NEAR(a.GetNormalizedTime(0), 1.5f, 1e-4f);
  EXPECT_NEAR(arm().localEulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(AnimScene, PlayingAnUnknownStateIsLoggedOnceAndChangesNothing) {
  ASSERT_TRUE(load(boomScene())) << error;
  Animator& a = animator();
  a.Play("Nope", 0, 0);
  a.Play("Nope", 0, 0);
  a.Play("BigOpen", 3, 0);
  EXPECT_TRUE(logged("Play: no state 'Nope' on layer 0"));
  EXPECT_TRUE(logged("no layer 3"));
  EXPECT_EQ(a.GetCurrentStateName(0), "Raise");
}

TEST_F(AnimScene, TransitionsFollowABoolAndATriggerThatTheyUseUp) {
  ASSERT_TRUE(load(boomScene())) << error;
  Animator& a = animator();
  a.SetBool("DoorOpen", true);
  frames(1);
  EXPECT_EQ(a.currentState(), "Open");
  frames(3);  // an any-state transition does not restart the state it leads to
  EXPECT_NEAR(a.normalizedTime(), 0.3f, 1e-4f);

  // Cleared before the trigger is set, so that DoorOpen no longer asks for Open.
  a.SetBool("DoorOpen", false);
  a.SetTrigger("Go");
  frames(1);
  EXPECT_EQ(a.currentState(), "Raise");
  // GetBool also reads a trigger; false means the transition has consumed it.
  EXPECT_FALSE(a.GetBool("Go"));
}

TEST_F(AnimScene, AnExitTimeHoldsATransitionUntilTheStateHasPlayedThatFar) {
  ASSERT_TRUE(load(boomScene())) << error;
  Animator& a = animator();
  a.SetBool("DoorOpen", true);
  frames(1);
  a.SetBool("DoorOpen", false);
  a.SetInteger("BigArmPosition", 3);
  // The parameters are already set, so it is the exit time that keeps Open for these four frames.
  frames(4);
  EXPECT_EQ(a.currentState(), "Open");
  frames(1);
  EXPECT_EQ(a.currentState(), "BigOpen");
}

TEST_F(AnimScene, ADisabledAnimatorHoldsAndEnablingItPlays) {
  ASSERT_TRUE(load(boomScene(R"(, "enabled": false, "parameters": {"BigArmSpeed": 1})"))) << error;
  Animator& a = animator();
  frames(5);
  EXPECT_FLOAT_EQ(a.GetNormalizedTime(0), 0.0f);
  EXPECT_FLOAT_EQ(arm().localPosition().y, 0.0f);
  a.setEnabled(true);
  // Five frames give 1.0 from the start, so the time spent disabled is not caught up.
  frames(5);
  EXPECT_NEAR(arm().localPosition().y, 1.0f, 1e-4f);
}

TEST_F(AnimScene, EventsWithoutAFittingReceiverAreLoggedOnce) {
  std::string text = boomScene();
  // Turns the argument of the event at the lower end into a string, which an int parameter cannot
  // take.
  text.replace(text.find(R"("argument": 0)"), 13, R"("argument": "low")");
  // The search includes the argument to hit the event and not the parameter of the same name. Only
  // the 16 characters of the quoted name are replaced, so Honk keeps its one argument.
  text.replace(text.find(R"("BigArmPosition", "argument": 2)"), 16, R"("Honk")");
  ASSERT_TRUE(load(text)) << error;
  Animator& a = animator();
  // At speed 10 a frame covers the whole 1 s clip. Two trips up and down bring both events round
  // twice.
  for (int i = 0; i < 2; ++i) {
    a.SetFloat("BigArmSpeed", 10);
    frames(2);
    a.SetFloat("BigArmSpeed", -10);
    frames(2);
  }
  EXPECT_TRUE(logged("event 'Honk' of clip 'Lift': no component takes Honk with 1 argument(s)"));
  EXPECT_TRUE(logged("event 'BigArmPosition' on EndStopProbe: "));
}

}  // namespace
}  // namespace ws
