// What one component's Update changes about another shows from the next pass on, in the
// scene order of that moment.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/reflection.h"
#include "recorder.h"

namespace ws {
namespace {

using testing_support::calls;
using testing_support::Recorder;

struct Pair {
  Engine& engine;
  GameObject* actor;   // "A", first in the scene; its Update makes the change
  GameObject* target;  // "T", after it
  Recorder* t;
};

struct Change {
  const char* name;
  void (*before)(Pair&);  // between frames, a frame ahead of the change
  void (*change)(Pair&);
  std::vector<std::string> updates;  // the Update and LateUpdate calls of the change's frame
};

void PrintTo(const Change& c, std::ostream* out) { *out << c.name; }

class ChangeInUpdate : public ::testing::TestWithParam<Change> {};

TEST_P(ChangeInUpdate, ShowsFromTheNextPass) {
  const Change& c = GetParam();
  Engine engine;
  engine.log().setEcho(false);
  calls().clear();
  engine.beginBuild();
  GameObject* actor = engine.createObject("A");
  auto* a = actor->addComponent<Recorder>();
  a->label = "a";
  GameObject* target = engine.createObject("T");
  auto* t = target->addComponent<Recorder>();
  t->label = "t";
  engine.endBuild();
  Pair pair{engine, actor, target, t};
  engine.runFrame(0.02f);  // both start
  if (c.before) c.before(pair);
  engine.runFrame(0.02f);
  bool changed = false;
  a->onUpdate = [&](Recorder&) {
    if (!changed) c.change(pair);
    changed = true;
  };
  calls().clear();
  engine.runFrame(0.02f);
  std::vector<std::string> got;
  for (const std::string& call : calls())
    if (call.ends_with(".Update") || call.ends_with(".LateUpdate")) got.push_back(call);
  EXPECT_EQ(got, c.updates);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeInUpdate,
    ::testing::Values(Change{"Disabled",
                             nullptr,
                             [](Pair& p) { p.t->setEnabled(false); },
                             {"a.Update", "a.LateUpdate"}},
                      Change{"Enabled",
                             [](Pair& p) { p.t->setEnabled(false); },
                             [](Pair& p) { p.t->setEnabled(true); },
                             {"a.Update", "a.LateUpdate", "t.LateUpdate"}},
                      Change{"Deactivated",
                             nullptr,
                             [](Pair& p) { p.target->setActive(false); },
                             {"a.Update", "a.LateUpdate"}},
                      Change{"Activated",
                             [](Pair& p) { p.target->setActive(false); },
                             [](Pair& p) { p.target->setActive(true); },
                             {"a.Update", "a.LateUpdate", "t.LateUpdate"}},
                      Change{"DestroyedAtOnce",
                             nullptr,
                             [](Pair& p) { p.engine.destroyImmediate(p.t); },
                             {"a.Update", "a.LateUpdate"}},
                      Change{"MovedFirst",
                             nullptr,
                             [](Pair& p) { p.target->transform().setSiblingIndex(0); },
                             {"a.Update", "t.Update", "t.LateUpdate", "a.LateUpdate"}},
                      Change{"ActorReparentedUnderIt",
                             nullptr,
                             [](Pair& p) { p.actor->setParent(p.target); },
                             {"a.Update", "t.Update", "t.LateUpdate", "a.LateUpdate"}},
                      Change{"ComponentAdded",
                             nullptr,
                             [](Pair& p) { p.target->addComponent<Recorder>()->label = "n"; },
                             {"a.Update", "t.Update", "a.LateUpdate", "t.LateUpdate"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A Start that wakes another component: that one starts in the next frame, not never.
TEST(StartPass, ComponentWokenByAStartStartsInTheNextFrame) {
  Engine engine;
  engine.log().setEcho(false);
  calls().clear();
  auto* first = engine.createObject("First")->addComponent<Recorder>();
  first->label = "f";
  GameObject* later = engine.createObject("Later");
  first->onStart = [&](Recorder&) { later->addComponent<Recorder>()->label = "l"; };
  engine.runFrame(0.02f);
  EXPECT_EQ(std::count(calls().begin(), calls().end(), "l.Start"), 0);
  engine.runFrame(0.02f);
  EXPECT_EQ(std::count(calls().begin(), calls().end(), "l.Start"), 1);
}

// A reflected type with no per-frame calls of its own, and an unreflected subclass of it
// that has them: the subclass borrows the type's table but is still called.
class Quiet : public Component {
  WS_TYPE(Quiet, Component)
};
WS_REFLECT(Quiet, t) {}

class Loud final : public Quiet {
 public:
  void FixedUpdate() override { calls().push_back("FixedUpdate"); }
  void Update() override { calls().push_back("Update"); }
  void LateUpdate() override { calls().push_back("LateUpdate"); }
};

TEST(PerFrameCalls, ReachAnUnreflectedSubclassOfAQuietType) {
  Engine engine;
  engine.log().setEcho(false);
  engine.setFixedStep(0.02f);
  GameObject* o = engine.createObject("O");
  o->addComponent<Quiet>();
  o->addComponent<Loud>();
  calls().clear();
  engine.runFrame(0.02f);
  EXPECT_EQ(calls(), (std::vector<std::string>{"FixedUpdate", "Update", "LateUpdate"}));
}

}  // namespace
}  // namespace ws
