/*
 * Writes a component's fields from JSON, reads them back and calls its methods, all by registered
 * name. Crane and SpawnPoint are the sample types, and their registration blocks supply the names.
 * The fixture builds a Crane object with a Hook child; set() and get() go through the TypeInfo
 * taken from the component, while SceneRefs turns reference paths into objects of the same engine.
 * Rejected values arrive as ReflectError, and further tests cover cloned references, destroyed
 * targets and the type registry.
 */
#include "engine/core/reflection.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/widget_event.h"

namespace ws::testing_support {

WS_ENUM(Gear, Park, Drive, Reverse)

struct SpawnPoint {
  Vec3 position{0, 0, 0};
  float heading = 0;
  Ref<GameObject> marker;
};
WS_STRUCT_DECL(SpawnPoint)

class Crane : public Component {
  WS_TYPE(Crane, Component)
  float speedRot = 0;
  int level = 0;
  bool govdesol = false;
  KeyCode startCrane = KeyCode::None;
  Gear gear = Gear::Park;
  Color tint;
  Ref<GameObject> hook;
  Ref<Crane> partner;
  std::vector<Ref<GameObject>> lamps;
  SpawnPoint spawn;
  std::array<SpawnPoint, 2> depots;  // reflected as "depotA", "depotB" and their headings
  WidgetEvent onDone;
  // Lets a test see that PowerCrane ran, as the method has no other effect.
  std::string lastCall;

  float clamped() const { return clamped_; }
  // Values outside 0 to 1 are pulled to the nearer end, so writing 7 stores 1.
  void setClamped(float v) { clamped_ = std::clamp(v, 0.0f, 1.0f); }
  void PowerCrane() { lastCall = "PowerCrane"; }
  void SetLevel(int value) { level = value; }

 private:
  // Registered only through its accessor pair, so a write by name cannot skip the clamp.
  float clamped_ = 0;
};

WS_STRUCT(SpawnPoint, s) {
  s.field("position", &SpawnPoint::position)
      .field("heading", &SpawnPoint::heading)
      .field("marker", &SpawnPoint::marker);
}

// The strings are the names JSON uses. hold() makes two callable names for one bool: the first
// sets govdesol to true, the second to false. The depot entries tie a name to an array index and a
// member, so "depotB" reaches depots[1].position.
WS_REFLECT(Crane, t) {
  t.field("speedRot", &Crane::speedRot)
      .field("level", &Crane::level)
      .field("govdesol", &Crane::govdesol)
      .field("startCrane", &Crane::startCrane)
      .field("gear", &Crane::gear)
      .field("tint", &Crane::tint)
      .field("hook", &Crane::hook)
      .field("partner", &Crane::partner)
      .field("lamps", &Crane::lamps)
      .field("spawn", &Crane::spawn)
      .field("onDone", &Crane::onDone)
      .property("clamped", &Crane::clamped, &Crane::setClamped)
      .method("PowerCrane", &Crane::PowerCrane)
      .method("SetLevel", &Crane::SetLevel)
      .hold("butongovdesol", "butongovdesoldur", &Crane::govdesol)
      .field("depotA", &Crane::depots, 0, &SpawnPoint::position)
      .field("headingA", &Crane::depots, 0, &SpawnPoint::heading)
      .field("depotB", &Crane::depots, 1, &SpawnPoint::position)
      .field("headingB", &Crane::depots, 1, &SpawnPoint::heading);
}

}  // namespace ws::testing_support

namespace ws {
namespace {

using testing_support::Crane;

// Resolves paths against the engine's scene, as the scene loader does.
struct SceneRefs : RefResolver {
  explicit SceneRefs(Engine& e) : engine(e) {}
  GameObject* resolveObject(std::string_view path) override { return engine.findPath(path); }
  // Crane registers no asset field, so these tests need no lookup here.
  std::shared_ptr<Asset> resolveAsset(std::string_view) override { return nullptr; }
  Engine& engine;
};

class Reflection : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.log().setEcho(false);
    owner = engine.createObject("Crane");
    engine.createObject("Hook", owner);
    // Created by its registered name, which also checks that the registry can build the type.
    crane = static_cast<Crane*>(owner->addComponent("Crane"));
    // A failure here leaves SetUp before the null pointer is used, and the test body is then
    // skipped.
    ASSERT_NE(crane, nullptr);
    type = crane->reflectedType();
  }
  void set(const std::string& field, const Json& value) {
    // The field must be one of the names Crane registers, since the lookup result is used
    // directly.
    type->findField(field)->set(static_cast<Object*>(crane), value, &refs);
  }
  Json get(const std::string& field) {
    return type->findField(field)->get(static_cast<Object*>(crane));
  }
  Engine engine;
  // Holds a reference to engine, so it must stay declared after it: members are built in this
  // order and destroyed in reverse.
  SceneRefs refs{engine};
  GameObject* owner = nullptr;
  Crane* crane = nullptr;
  const TypeInfo* type = nullptr;
};

TEST_F(Reflection, EveryFieldKindReadsAndWritesAsJson) {
  // References are written as objects with a "ref" path, but read back below as plain strings.
  const std::vector<std::pair<std::string, Json>> table = {
      {"speedRot", 20.5},
      {"level", 3},
      {"govdesol", true},
      {"startCrane", "LeftShift"},
      {"gear", "Reverse"},
      {"tint", Json::array({1.0, 0.5, 0.0, 1.0})},
      {"hook", Json{{"ref", "Crane/Hook"}}},
      {"partner", Json{{"ref", "Crane"}, {"component", "Crane"}}},
      {"lamps", Json::array({Json{{"ref", "Crane/Hook"}}, Json{{"ref", "Crane"}}})},
      {"spawn", Json{{"position", {1, 2, 3}}, {"heading", 90}}},
      {"clamped", 0.5},
  };
  for (const auto& [field, value] : table) ASSERT_NO_THROW(set(field, value)) << field;
  EXPECT_EQ(get("speedRot"), 20.5);
  EXPECT_EQ(get("level"), 3);
  EXPECT_EQ(get("startCrane"), "LeftShift");
  EXPECT_EQ(get("gear"), "Reverse");
  EXPECT_EQ(get("hook"), "Crane/Hook");
  // A component reference reads back as the object's path, a '#' and the component type.
  EXPECT_EQ(get("partner"), "Crane#Crane");
  EXPECT_EQ(get("lamps"), Json::array({"Crane/Hook", "Crane"}));
  EXPECT_EQ(get("spawn")["position"], Json::array({1.0, 2.0, 3.0}));
  EXPECT_EQ(crane->gear, testing_support::Gear::Reverse);
  // The names come in declaration order, as a list of the allowed values.
  ASSERT_NE(type->findField("gear")->enumNamesOf, nullptr);
  EXPECT_EQ(type->findField("gear")->enumNamesOf(),
            (std::vector<std::string>{"Park", "Drive", "Reverse"}));
  EXPECT_EQ(crane->partner.get(), crane);
}

TEST_F(Reflection, RepeatedGroupsKeepEachMembersOwnNames) {
  set("depotB", Json::array({1.0, 2.0, 3.0}));
  set("headingA", 90.0);
  EXPECT_EQ(crane->depots[1].position, Vec3(1, 2, 3));
  EXPECT_EQ(crane->depots[0].heading, 90.0f);
  // The writes went to the other element and the other member, so this one must keep its default.
  EXPECT_EQ(crane->depots[0].position, Vec3(0, 0, 0));
  EXPECT_EQ(get("headingA"), Json(90.0));
  EXPECT_EQ(type->findField("depotA")->kind, FieldKind::Vector3);
}

TEST_F(Reflection, BadValuesSayWhatIsWrongAndWhere) {
  struct Row {
    std::string field;
    Json value;
    std::string reason;
    // Where in the value the error lies: empty means the value itself, "/1" the second array
    // element, "/heading" that member.
    std::string pointer;
  };
  const std::vector<Row> table = {
      {"speedRot", "fast", "expected a number, got a string", ""},
      {"level", 2.5, "expected an integer", ""},
      {"startCrane", "Hyper", "unknown key 'Hyper'", ""},
      {"gear", "Neutral", "unknown member 'Neutral'", ""},
      {"tint", Json::array({1, 2}), "expected an array of 3 to 4 numbers", ""},
      {"hook", Json{{"ref", "Crane/Nope"}}, "unresolved path 'Crane/Nope'", "/ref"},
      {"partner", Json{{"ref", "Crane/Hook"}}, "'Crane/Hook' has no Crane", "/ref"},
      {"lamps", Json::array({Json{{"ref", "Crane"}}, 5}), "expected a reference", "/1"},
      {"spawn", Json{{"heading", "north"}}, "expected a number", "/heading"},
      {"spawn", Json{{"facing", 1}}, "unknown field 'facing'", "/facing"},
  };
  for (const auto& row : table) {
    try {
      set(row.field, row.value);
      // Reached only when set() did not throw; the failure is noted and the remaining rows still
      // run.
      ADD_FAILURE() << row.field << " accepted " << row.value.dump();
    } catch (const ReflectError& e) {
      // The reason is only searched for within the message, so the text around it may change
      // freely.
      EXPECT_NE(std::string(e.what()).find(row.reason), std::string::npos) << e.what();
      EXPECT_EQ(e.pointer, row.pointer) << row.field;
    }
  }
}

TEST_F(Reflection, PropertiesGoThroughTheComponentsAccessors) {
  set("clamped", 7.0);
  EXPECT_EQ(get("clamped"), 1.0);
}

TEST_F(Reflection, MethodsAndHeldControlsAreCalledByName) {
  // Arguments come as a JSON array, one element per parameter. The resolver can be null because
  // none of these methods takes a reference.
  type->findMethod("PowerCrane")->invoke(static_cast<Object*>(crane), Json::array(), nullptr);
  EXPECT_EQ(crane->lastCall, "PowerCrane");
  type->findMethod("SetLevel")->invoke(static_cast<Object*>(crane), Json::array({4}), nullptr);
  EXPECT_EQ(crane->level, 4);
  // One parameter and no argument is an error, not a call with a default.
  EXPECT_THROW(
      type->findMethod("SetLevel")->invoke(static_cast<Object*>(crane), Json::array(), nullptr),
      ReflectError);
  // The pair acts like pressing and releasing a button: this name sets the flag and the next one
  // clears it.
  type->findMethod("butongovdesol")->invoke(static_cast<Object*>(crane), Json::array(), nullptr);
  EXPECT_TRUE(crane->govdesol);
  type->findMethod("butongovdesoldur")->invoke(static_cast<Object*>(crane), Json::array(), nullptr);
  EXPECT_FALSE(crane->govdesol);
}

TEST_F(Reflection, WidgetEventsCallMethodsAndPassTheNewValue) {
  set("onDone",
      Json::array({Json{{"target", "Crane"}, {"component", "Crane"}, {"method", "SetLevel"}},
                   Json{{"target", "Crane"}, {"component", "Crane"}, {"method", "PowerCrane"}}}));
  // Both bindings run: SetLevel receives the 9, while PowerCrane takes no parameter and is called
  // without it.
  crane->onDone.invoke(9);
  EXPECT_EQ(crane->level, 9);
  EXPECT_EQ(crane->lastCall, "PowerCrane");
  // An unknown method is refused when the binding is set, before any invoke.
  EXPECT_THROW(
      set("onDone",
          Json::array({Json{{"target", "Crane"}, {"component", "Crane"}, {"method", "Fly"}}})),
      ReflectError);
}

TEST_F(Reflection, ClonedReferencesPointIntoTheCopy) {
  set("hook", Json{{"ref", "Crane/Hook"}});
  set("partner", Json{{"ref", "Crane"}, {"component", "Crane"}});
  GameObject* outside = engine.createObject("Outside");
  crane->lamps = {Ref<GameObject>(outside)};
  GameObject* copy = engine.instantiate(*owner);
  auto* copied = copy->getComponent<Crane>();
  // Targets inside the copied tree are swapped for their counterparts, so the copy's hook is its
  // own Hook and its partner is itself.
  EXPECT_EQ(copied->hook.get(), copy->findChild("Hook"));
  EXPECT_EQ(copied->partner.get(), copied);
  EXPECT_EQ(copied->lamps[0].get(), outside);  // outside the tree: kept as it was
}

TEST_F(Reflection, RefsReadNullOnceTheTargetIsDestroyed) {
  set("hook", Json{{"ref", "Crane/Hook"}});
  // Takes effect at once, so the reference reads null without a frame being run.
  engine.destroyImmediate(owner->findChild("Hook"));
  EXPECT_FALSE(crane->hook);
  EXPECT_TRUE(get("hook").is_null());
}

TEST_F(Reflection, ARefToADestroyedObjectNamesItAndStops) {
  Ref<GameObject> hook(owner->findChild("Hook"));
  engine.destroyImmediate(owner->findChild("Hook"));
  // The message still gives the path of an object that is gone. EXPECT_DEATH runs its statement in
  // a child process, so the test goes on afterwards.
  EXPECT_DEATH((void)hook->name, "a reference to GameObject 'Crane/Hook' was used after");
  // This local hides the fixture's crane pointer for the rest of the test.
  Ref<Component> crane(owner->getComponent<Crane>());
  engine.destroyImmediate(crane.get());
  EXPECT_DEATH(crane->enabled(), "a reference to Crane of 'Crane' was used after");
  Ref<GameObject> none;
  // A reference that never had a target stops with a different message from one whose target was
  // destroyed.
  EXPECT_DEATH((void)none->name, "an empty reference");
}

TEST(RegistryDeathTest, ANameRegisteredTwiceStopsNamingBothPlaces) {
  // The second "Transform" is added only in the child process, so this process keeps its registry
  // unchanged for other tests.
  EXPECT_DEATH(
      {
        auto* again = new TypeInfo;
        again->name = "Transform";
        again->file = "vehicles/transform_twin.cpp";
        again->line = 7;
        TypeRegistry::instance().add(again);
      },
      "'Transform' is registered twice: at .*engine/core/transform.cpp:[0-9]+ and at "
      "vehicles/transform_twin.cpp:7");
}

TEST(Registry, KnowsTypesByNameAndTheirBases) {
  const TypeInfo* crane = TypeRegistry::instance().find("Crane");
  ASSERT_NE(crane, nullptr);
  EXPECT_TRUE(crane->isComponent);
  // isA follows the base named at registration, so Crane counts as a Component.
  EXPECT_TRUE(crane->isA(Component::staticType()));
  EXPECT_EQ(TypeRegistry::instance().find("NoSuchType"), nullptr);
}

}  // namespace
}  // namespace ws
