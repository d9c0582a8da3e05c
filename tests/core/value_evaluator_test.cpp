/*
 * Tests reading and writing reflected values by text path, on a small component with a number, a
 * list, a struct, two kinds of reference and a read-only method. The fixture builds a yard with
 * one object that has two such components and one that has none. Each table row parses a path,
 * writes to it if it has a value, and reads it back as JSON or expects an error. Two further tests
 * go through references and find a field for a later write.
 */
#include "engine/core/value_evaluator.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/engine_refs.h"
#include "engine/core/reflection.h"

namespace ws::testing_support {

struct WinchStop {
  Vec3 at{0, 0, 0};
  float wait = 0;
};
WS_STRUCT_DECL(WinchStop)

class Winch : public Component {
  WS_TYPE(Winch, Component)
  float speed = 1;
  // Three elements, so the table can write index 1 and ask for index 5, which does not exist.
  std::vector<float> steps{1, 2, 3};
  WinchStop stop;
  Ref<GameObject> drum;
  Ref<Winch> partner;
  // Reflected through a getter alone, which gives the tests a field that must refuse a write.
  float seven() const { return 7; }
};

WS_STRUCT(WinchStop, s) { s.field("at", &WinchStop::at).field("wait", &WinchStop::wait); }

WS_REFLECT(Winch, t) {
  t.field("speed", &Winch::speed)
      .field("steps", &Winch::steps)
      .field("stop", &Winch::stop)
      .field("drum", &Winch::drum)
      .field("partner", &Winch::partner)
      .readOnly("seven", &Winch::seven);
}

}  // namespace ws::testing_support

namespace ws {
namespace {

using testing_support::Winch;

// A path written (when `write` holds a value) and then read back: the value read, or the
// error of the first step that fails.
struct PathCase {
  const char* name;
  const char* path;
  std::optional<Json> write;
  Json want;
  // When set, a part of the expected message; want is then not compared.
  const char* error = nullptr;
};

class ValueEvaluating : public ::testing::TestWithParam<PathCase> {
 protected:
  // Two Winch components on A make the index in Winch[1] matter, while Drum has none and serves
  // the cases of a missing component.
  void SetUp() override {
    engine.log().setEcho(false);
    GameObject* yard = engine.createObject("Yard");
    GameObject* a = engine.createObject("A", yard);
    engine.createObject("Drum", yard);
    first = a->addComponent<Winch>();
    second = a->addComponent<Winch>();
  }
  // Parses a path the test needs to be valid. A failure is recorded without ending the test, and
  // an empty path is returned so the caller still has a value to pass on.
  ValuePath parsed(const char* text) {
    std::string error;
    auto path = parseValuePath(text, error);
    EXPECT_TRUE(path) << error;
    return path.value_or(ValuePath{});
  }
  Engine engine;
  // Members are constructed in the order declared: refs needs engine, and values takes the address
  // of refs, so engine must stay first and values last of the three.
  EngineRefs refs{engine};
  ValueEvaluator values{[this](std::string_view path) { return engine.findPath(path); }, &refs};
  Winch* first = nullptr;
  Winch* second = nullptr;
};

TEST_P(ValueEvaluating, WritesAndReadsBackOrSaysWhatIsMissing) {
  const PathCase& row = GetParam();
  const ValuePath path = parsed(row.path);
  std::string error;
  bool ok = true;
  if (row.write) ok = values.write(path, *row.write, error);
  std::optional<Json> read;
  // The read is skipped after a failed write, so error keeps the message of the first step that
  // failed.
  if (ok) read = values.read(path, error);
  if (row.error) {
    EXPECT_FALSE(ok && read) << "read " << (read ? read->dump() : "");
    EXPECT_NE(error.find(row.error), std::string::npos) << error;
    return;
  }
  ASSERT_TRUE(ok && read) << error;
  // The numbers in the table have exact float values, so passing through a float field does not
  // upset this exact comparison.
  EXPECT_EQ(*read, row.want);
}

// A type without an index means the first such component, and [1] the second. The exists property
// answers false for a missing object or component, where a field such as speed gives an error.
// Text for a component reference names a type without an index, so Winch[1] is refused there
// although it is valid in a path.
INSTANTIATE_TEST_SUITE_P(
    Paths, ValueEvaluating,
    ::testing::Values(
        PathCase{"field", "Yard/A#Winch.speed", 2.5, 2.5},
        PathCase{"secondComponent", "Yard/A#Winch[1].speed", 4, 4},
        PathCase{"listElement", "Yard/A#Winch.steps[1]", 9, 9},
        PathCase{"structMember", "Yard/A#Winch.stop.wait", 3, 3},
        PathCase{"objectReferenceAsText", "Yard/A#Winch.drum", "Yard/Drum", "Yard/Drum"},
        PathCase{"componentReferenceAsText", "Yard/A#Winch.partner", "Yard/A#Winch",
                 "Yard/A#Winch"},
        PathCase{"objectProperty", "Yard/A.tag", "Hoist", "Hoist"},
        PathCase{"objectOwnTable", "Yard/A#Transform.localScale", Json::array({2, 2, 2}),
                 Json::array({2, 2, 2})},
        PathCase{"enabled", "Yard/A#Winch[1].enabled", false, false},
        PathCase{"objectExists", "Yard/Drum.exists", std::nullopt, true},
        PathCase{"noObjectExists", "Yard/Nope.exists", std::nullopt, false},
        PathCase{"componentExists", "Yard/A#Winch[1].exists", std::nullopt, true},
        PathCase{"noComponentExists", "Yard/Drum#Winch.exists", std::nullopt, false},
        PathCase{"noObject", "Yard/Nope#Winch.speed", std::nullopt, {}, "no object 'Yard/Nope'"},
        PathCase{"noComponent", "Yard/Drum#Winch.speed", 1, {}, "'Yard/Drum' has no Winch"},
        PathCase{"noThirdComponent",
                 "Yard/A#Winch[2].speed",
                 std::nullopt,
                 {},
                 "'Yard/A' has no Winch[2]"},
        PathCase{"unknownType", "Yard/A#Nothing.speed", std::nullopt, {}, "unknown type 'Nothing'"},
        PathCase{"unknownField", "Yard/A#Winch.sped", 1, {}, "unknown field 'sped' of Winch"},
        PathCase{
            "noElement", "Yard/A#Winch.steps[5]", std::nullopt, {}, "'steps' has no element 5"},
        PathCase{
            "noStructMember", "Yard/A#Winch.stop.nope", std::nullopt, {}, "'stop' has no 'nope'"},
        PathCase{"readOnlyField", "Yard/A#Winch.seven", 1, {}, "'seven' is read-only"},
        PathCase{"readOnlyExists", "Yard/A#Winch.exists", true, {}, "'exists' is read-only"},
        PathCase{"emptyReference",
                 "Yard/A#Winch.partner.speed",
                 std::nullopt,
                 {},
                 "'partner' refers to nothing"},
        PathCase{"objectReferenceWithType",
                 "Yard/A#Winch.drum",
                 "Yard/A#Winch",
                 {},
                 "an object reference is a PATH, without '#'"},
        PathCase{"componentReferenceWithIndex",
                 "Yard/A#Winch.partner",
                 "Yard/A#Winch[1]",
                 {},
                 "without [n]"},
        PathCase{"unknownProperty", "Yard/A.colour", 1, {}, "unknown object property 'colour'"}),
    [](const auto& info) { return std::string(info.param.name); });

// Through a reference the path goes on in what it points at.
TEST_F(ValueEvaluating, GoesOnThroughAReference) {
  std::string error;
  ASSERT_TRUE(values.write(parsed("Yard/A#Winch.drum"), "Yard/Drum", error)) << error;
  // The first Winch becomes its own partner, so a write through the reference shows up in first.
  ASSERT_TRUE(values.write(parsed("Yard/A#Winch.partner"), "Yard/A#Winch", error)) << error;
  // The step after drum is looked up on the object it refers to, so this sets the tag of Yard/Drum
  // and not that of A.
  ASSERT_TRUE(values.write(parsed("Yard/A#Winch.drum.tag"), "Spool", error)) << error;
  EXPECT_EQ(engine.findPath("Yard/Drum")->tag, "Spool");
  ASSERT_TRUE(values.write(parsed("Yard/A#Winch.partner.stop.wait"), 6, error)) << error;
  EXPECT_EQ(first->stop.wait, 6);
  // The second component was left alone by writes to the first.
  EXPECT_EQ(second->speed, 1);
}

// A field found now and written later, as the scene loader sets its overrides.
TEST_F(ValueEvaluating, FindsAComponentFieldForALaterWrite) {
  std::string error;
  // The slot remembers which component and field were found. Index 1 selects the second Winch, so
  // the later write gives it 5 and leaves the first at its default of 1.
  const auto slot = values.componentField(parsed("Yard/A#Winch[1].speed"), error);
  ASSERT_TRUE(slot) << error;
  slot->write(5, &refs);
  EXPECT_EQ(second->speed, 5);
  EXPECT_EQ(first->speed, 1);
  // A read-only field is refused when it is looked up, before a write is tried.
  EXPECT_FALSE(values.componentField(parsed("Yard/A#Winch.seven"), error));
  EXPECT_NE(error.find("field 'seven' of Winch is read-only"), std::string::npos) << error;
  // This lookup takes components alone: Transform.localScale, which write accepts in the table
  // above, is reported here as a missing component.
  EXPECT_FALSE(values.componentField(parsed("Yard/A#Transform.localScale"), error));
  EXPECT_NE(error.find("'Yard/A' has no Transform"), std::string::npos) << error;
}

}  // namespace
}  // namespace ws
