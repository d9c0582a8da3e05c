// The physics settings a scene may carry: solver iterations and the sleeping thresholds, each
// with its default when left out, and a clear error for a bad value.
#include <ostream>
#include <string>

#include "engine/core/json.h"
#include "tests/physics/physics_fixture.h"

namespace ws::test {
namespace {

struct SettingsCase {
  const char* name;
  const char* settings;
  bool ok;
  int iterations;
  float linear, angular;
  const char* error = "";  // part of the error, when not ok
};

void PrintTo(const SettingsCase& c, std::ostream* os) { *os << c.name; }

class PhysicsSettingsTest : public PhysicsTest,
                            public ::testing::WithParamInterface<SettingsCase> {};

TEST_P(PhysicsSettingsTest, ReadsEachSettingOrKeepsItsDefault) {
  const SettingsCase& c = GetParam();
  std::string error;
  // A scene before: its values do not stay.
  world().applySceneSettings(Json::parse(R"({"solverIterations": 7, "sleepThreshold": 3})"), error);
  error.clear();
  EXPECT_EQ(world().applySceneSettings(Json::parse(c.settings), error), c.ok);
  EXPECT_EQ(world().solverIterations(), c.iterations);
  EXPECT_FLOAT_EQ(world().sleepThreshold(), c.linear);
  EXPECT_FLOAT_EQ(world().sleepAngularThreshold(), c.angular);
  EXPECT_NE(error.find(c.error), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, PhysicsSettingsTest,
    ::testing::Values(
        SettingsCase{"none", "{}", true, 20, 0.1f, 0.1f},
        SettingsCase{"iterations", R"({"solverIterations": 10})", true, 10, 0.1f, 0.1f},
        SettingsCase{"thresholds", R"({"sleepThreshold": 0.5, "sleepAngularThreshold": 0.2})", true,
                     20, 0.5f, 0.2f},
        SettingsCase{"no iterations", R"({"solverIterations": 0})", false, 20, 0.1f, 0.1f,
                     "settings/solverIterations: expected a whole number of 1..200, got 0"},
        SettingsCase{"half an iteration", R"({"solverIterations": 2.5})", false, 20, 0.1f, 0.1f,
                     "settings/solverIterations"},
        SettingsCase{"threshold as text", R"({"sleepThreshold": "low"})", false, 20, 0.1f, 0.1f,
                     "settings/sleepThreshold: expected a number of 0..100, got a string"}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

// A box come to rest falls asleep with the default thresholds, and never with none at all.
TEST_F(PhysicsTest, ABodyAtRestSleepsOnlyUnderItsScenesThreshold) {
  for (float threshold : {0.1f, 0.0f}) {
    std::string error;
    ASSERT_TRUE(world().applySceneSettings(
        Json{{"sleepThreshold", threshold}, {"sleepAngularThreshold", threshold}}, error));
    ground();
    GameObject* b = box("Box", Vec3(0, 0.5f, 0), 1);
    run(4);
    EXPECT_EQ(b->getComponent<RigidBody>()->isSleeping(), threshold > 0) << threshold;
    engine.destroy(b);
    engine.destroy(engine.find("Ground"));
    run(kStep);
  }
}

}  // namespace
}  // namespace ws::test
