/*
 * Tests the parser that splits a path such as A#Lift.stops[2].height into an object path, a
 * component type with its index, and named steps with their indices. One table holds paths that
 * must parse, with each part they yield; another holds malformed ones with a part of the message.
 * The last test covers the shape that ends at the type.
 */
#include "engine/core/value_path.h"

#include <gtest/gtest.h>

namespace ws {
namespace {

struct Good {
  const char* text;
  const char* object;
  // Empty when the path has no '#' and addresses the object itself.
  const char* type;
  // Stays 0 when the text gives no index.
  int typeIndex;
  // Indices belong to the name before them, so cells[1][0][7].x makes two steps: cells with {1, 0,
  // 7}, and x with none.
  std::vector<PathStep> steps;
};

class ValuePathReads : public ::testing::TestWithParam<Good> {};

TEST_P(ValuePathReads, EveryPart) {
  const Good& g = GetParam();
  std::string error;
  const auto p = parseValuePath(g.text, error);
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(p->object, g.object);
  EXPECT_EQ(p->type, g.type);
  EXPECT_EQ(p->typeIndex, g.typeIndex);
  // Ends the test on a mismatch, since the loop below indexes both lists by the expected size.
  ASSERT_EQ(p->steps.size(), g.steps.size());
  for (std::size_t i = 0; i < g.steps.size(); ++i) {
    EXPECT_EQ(p->steps[i].name, g.steps[i].name);
    EXPECT_EQ(p->steps[i].indices, g.steps[i].indices);
  }
}

// A dot may be part of an object's name: in 'Level 1.2/Arm.name' the first one stays in the object
// path and the second starts the property.
INSTANTIATE_TEST_SUITE_P(
    Paths, ValuePathReads,
    ::testing::Values(
        Good{"Crane/Hook.position", "Crane/Hook", "", 0, {{"position", {}}}},
        Good{"Level 1.2/Arm.name", "Level 1.2/Arm", "", 0, {{"name", {}}}},
        Good{"Truck#Wheel.radius", "Truck", "Wheel", 0, {{"radius", {}}}},
        Good{"Truck#Wheel[3].radius", "Truck", "Wheel", 3, {{"radius", {}}}},
        Good{"A#Lift.stops[2].height.max",
             "A",
             "Lift",
             0,
             {{"stops", {2}}, {"height", {}}, {"max", {}}}},
        Good{"Ground#Terrain.heights[28][3]", "Ground", "Terrain", 0, {{"heights", {28, 3}}}},
        Good{"A#Grid.cells[1][0][7].x", "A", "Grid", 0, {{"cells", {1, 0, 7}}, {"x", {}}}}));

struct Bad {
  const char* text;
  const char* reason;  // part of the message
};

class ValuePathRefuses : public ::testing::TestWithParam<Bad> {};

TEST_P(ValuePathRefuses, SayingWhatIsWrong) {
  const Bad& b = GetParam();
  std::string error;
  EXPECT_FALSE(parseValuePath(b.text, error));
  EXPECT_NE(error.find(b.reason), std::string::npos) << error;
  // Searching backwards from position 0 can match only at the start, so the message must begin
  // with the quoted path.
  EXPECT_EQ(error.rfind("'" + std::string(b.text) + "': ", 0), 0u) << error;
}

// 99999999999 is all digits but does not fit a 32-bit int, so it must be reported and not wrapped
// to another index.
INSTANTIATE_TEST_SUITE_P(
    Paths, ValuePathRefuses,
    ::testing::Values(Bad{"A#.x", "no component type after '#'"},
                      Bad{"A#Type[abc].x", "the index [abc] is not a number"},
                      Bad{"A#Type[-1].x", "a negative index [-1]"},
                      Bad{"A#Type.list[-2]", "a negative index [-2]"},
                      Bad{"A#Type[].x", "an empty index"}, Bad{"A#Type[1.x", "an unclosed '['"},
                      Bad{"A#Type.x[99999999999]", "too large"},
                      Bad{"A#Type.x[1]y", "'y' after the index of x"},
                      Bad{"A#Type.x[1]][2]", "'][2]' after the index of x"},
                      Bad{"A#Type.x[1][-3]", "a negative index [-3]"},
                      Bad{"A#Type[1][2].x", "a component type takes one index"},
                      Bad{"A#Type", "no field after the type"}, Bad{"A#Type.", "no field name"},
                      Bad{"A#Type.a..x", "no name after a '.'"},
                      Bad{"#Type.x", "no object path before '#'"}, Bad{"A#B#C.x", "a second '#'"},
                      Bad{"A.", "no property name"}, Bad{"nodots", "not a value path"}));

TEST(ValuePathComponent, AReferenceEndsAtItsType) {
  std::string error;
  const auto p = parseValuePath("Crane/Hook#RigidBody", error, PathShape::Component);
  ASSERT_TRUE(p) << error;
  EXPECT_EQ(p->object, "Crane/Hook");
  EXPECT_EQ(p->type, "RigidBody");
  // In this shape the type is optional, but a '#' must have a type after it and nothing may follow
  // that type.
  EXPECT_TRUE(parseValuePath("Crane/Hook", error, PathShape::Component));
  EXPECT_FALSE(parseValuePath("Crane#RigidBody.mass", error, PathShape::Component));
  EXPECT_FALSE(parseValuePath("Crane#", error, PathShape::Component));
}

}  // namespace
}  // namespace ws
