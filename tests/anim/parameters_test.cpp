/*
 * Checks which writes an Animator's parameters accept and how the loader reports a scene that does
 * not fit together. The tests build the boom scene as JSON text, load it through the shared
 * fixture, and then look at the animator's parameters, the log or the loader's error. Two tables
 * drive the parameterized tests: one passes a single value to setParameters, the other spoils one
 * piece of the scene text before loading it. Where a test goes on to use animator(), the load is
 * asserted first.
 */
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "engine/core/reflection.h"

namespace ws {
namespace {

using testing_support::AnimScene;
using testing_support::boomScene;

TEST_F(AnimScene, ParametersKeepTheControllersKindsUnderSceneOverrides) {
  // The scene writes 2 to a float: it stays a float.
  ASSERT_TRUE(load(boomScene(R"(, "parameters": {"BigArmSpeed": 2, "BigArmPosition": 0})")))
      << error;
  const Json p = animator().parameters();
  EXPECT_EQ(p, Json::parse(R"({"BigArmSpeed": 2.0, "BigArmPosition": 0, "DoorOpen": false,
                               "Go": false})"));
  // Json equality compares numbers by value, so 2 equals 2.0 above; the kinds need checks of their
  // own.
  EXPECT_TRUE(p["BigArmSpeed"].is_number_float());
  EXPECT_TRUE(p["BigArmPosition"].is_number_integer());
  EXPECT_TRUE(p["DoorOpen"].is_boolean());
}

// One row of the write table. Both value and after are JSON text, parsed in the test, so "3" and
// "3.0" can tell an integer from a float.
struct Write {
  const char* name;
  const char* value;
  const char* after;  // the parameter's value read back, or null when refused
};

// gtest builds a new fixture for each row, so a write in one row cannot show up in the next.
class ParameterWrites : public AnimScene, public ::testing::WithParamInterface<Write> {};

TEST_P(ParameterWrites, KeepTheKindOrAreRefusedWhole) {
  ASSERT_TRUE(load(boomScene())) << error;
  Animator& a = animator();
  // Taken before the write, so that a refused write can be compared against the whole parameter
  // set and not just the one it named.
  const Json before = a.parameters();
  const Write& w = GetParam();
  // The nested braces make an object with one member, such as {"BigArmSpeed": 3}.
  Json values = {{w.name, Json::parse(w.value)}};
  if (w.after) {
    a.setParameters(values);
    const Json got = a.parameters()[w.name];
    EXPECT_EQ(got, Json::parse(w.after));
    EXPECT_EQ(got.is_number_float(), Json::parse(w.after).is_number_float());
  } else {
    EXPECT_THROW(a.setParameters(values), ReflectError);
    EXPECT_EQ(a.parameters(), before);
  }
}

// A float takes an integer and keeps its kind. An int takes 2.0, which is whole, but not 1.5. A
// bool refuses the number 1, and an unknown name is refused too.
INSTANTIATE_TEST_SUITE_P(
    Table, ParameterWrites,
    ::testing::Values(Write{"BigArmSpeed", "3", "3.0"}, Write{"BigArmSpeed", "-0.5", "-0.5"},
                      Write{"BigArmPosition", "2.0", "2"}, Write{"BigArmPosition", "1.5", nullptr},
                      Write{"DoorOpen", "1", nullptr}, Write{"Go", "true", "true"},
                      Write{"Nope", "1", nullptr}));

TEST_F(AnimScene, MisusedSettersAreLoggedOnceAndChangeNothing) {
  ASSERT_TRUE(load(boomScene())) << error;
  Animator& a = animator();
  for (int i = 0; i < 3; ++i) {
    a.SetFloat("Nope", 1);
    a.SetBool("BigArmSpeed", true);
  }
  EXPECT_TRUE(logged("SetFloat: no parameter 'Nope'"));
  EXPECT_TRUE(logged("SetBool: 'BigArmSpeed' is a float parameter"));
  // The refused SetBool(true) has not turned into 1 here.
  EXPECT_EQ(a.GetFloat("BigArmSpeed"), 0.0f);
  a.SetFloat("BigArmPosition", 2);  // an int written as a float stays an int
  EXPECT_TRUE(a.parameters()["BigArmPosition"].is_number_integer());
}

struct Broken {
  const char* find;
  const char* replace;
  const char* message;  // expected in the loader's error, after the file name
};

class BrokenAssets : public AnimScene, public ::testing::WithParamInterface<Broken> {};

TEST_P(BrokenAssets, NameTheFileThePointerAndTheReason) {
  std::string text = boomScene();
  const Broken& b = GetParam();
  const auto at = text.find(b.find);
  // Guards the table against changes to the scene text: without a match, replace would throw for a
  // position past the end.
  ASSERT_NE(at, std::string::npos) << b.find;
  // Only the first match is replaced, so a row's find text has to occur first at the place its
  // message points to.
  text.replace(at, std::string(b.find).size(), b.replace);
  EXPECT_FALSE(load(text));
  EXPECT_NE(error.find(std::string("anim.json at ") + b.message), std::string::npos) << error;
}

// The unreadable mode "Sometimes" is reported with the pointer running straight on from the
// asset's name, while rows that break a rule inside the controller or clip have ": " between the
// two. The last row puts its parameters on the component, beside the controller reference, so its
// pointer leads into the scene's objects and not into an asset.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenAssets,
    ::testing::Values(
        Broken{R"("parameter": "DoorOpen")", R"("parameter": "Door")",
               "/assets/controllers/Excavator: /layers/0/transitions/0/conditions/0/parameter: "
               "no parameter 'Door'"},
        Broken{R"("mode": "If")", R"("mode": "Greater")",
               "/assets/controllers/Excavator: /layers/0/transitions/0/conditions/0/mode"},
        Broken{R"("speedParameter": "BigArmSpeed")", R"("speedParameter": "DoorOpen")",
               "/assets/controllers/Excavator: /layers/0/states/0/speedParameter"},
        Broken{R"("defaultState": "Raise")", R"("defaultState": "Rise")",
               "/assets/controllers/Excavator: /layers/0/defaultState: no state 'Rise'"},
        Broken{R"("Go": {"trigger": false})", R"("Go": "yes")",
               "/assets/controllers/Excavator: /parameters/Go"},
        Broken{"[0, 2, 0]", "[0, 2]", "/assets/animations/Lift: /curves/0/keys/1/value"},
        Broken{R"("mode": "If")", R"("mode": "Sometimes")",
               "/assets/controllers/Excavator/layers/0/transitions/0/conditions/0/mode"},
        Broken{R"({"asset": "Excavator"})", R"({"asset": "Excavator"}, "parameters": {"Nope": 1})",
               "/objects/0/components/1/parameters/Nope: controller 'Excavator' has no "
               "parameter 'Nope'"}));

}  // namespace
}  // namespace ws
