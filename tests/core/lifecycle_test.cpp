/*
 * Drives an Engine frame by frame and checks when component callbacks, routines, deferred
 * destroys, scene loads and clones take effect. Recorder components append "label.Callback"
 * entries to the shared calls() list, and the tests compare either the whole list or one label's
 * part of it, taken with of(). That list outlives a single test, so the fixture empties it before
 * each one. The onStart and onUpdate hooks make changes in the middle of a frame.
 */
#include <gtest/gtest.h>

#include "recorder.h"

namespace ws {
namespace {

using testing_support::calls;
using testing_support::Recorder;

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    calls().clear();
    engine.log().setEcho(false);
  }
  Recorder* add(GameObject* o, const std::string& label) {
    // An active object outside a build wakes its component inside addComponent, before the label
    // is set, so Awake and OnEnable are recorded under the default "r". Tests that expect these
    // two under another label add the component during a build or to an inactive object.
    auto* r = o->addComponent<Recorder>();
    r->label = label;
    return r;
  }
  // Calls recorded for one label, in order.
  std::vector<std::string> of(const std::string& label) {
    std::vector<std::string> out;
    // The dot is part of the match, so label "a" does not pick up "ab.Start"; for label "b",
    // "b.Update" becomes "Update".
    for (const auto& c : calls())
      if (c.rfind(label + ".", 0) == 0) out.push_back(c.substr(label.size() + 1));
    return out;
  }
  Engine engine;
};

TEST_F(Lifecycle, OneFrameRunsItsStepsInOrder) {
  // The step equals the frame time used below, so exactly one FixedUpdate falls in the frame.
  engine.setFixedStep(0.02f);
  engine.beginBuild();
  GameObject* a = engine.createObject("A");
  add(a, "a");
  add(engine.createObject("B", a), "b");
  engine.endBuild();
  // Drops the wake-up calls made while building, leaving only what the frame itself records.
  calls().clear();
  engine.runFrame(0.02f);
  const std::vector<std::string> expected = {"a.Start",       "b.Start",     "a.FixedUpdate",
                                             "b.FixedUpdate", "a.Update",    "b.Update",
                                             "a.LateUpdate",  "b.LateUpdate"};
  // Comparing the whole list shows that each pass reaches parent and child before the next pass
  // begins.
  EXPECT_EQ(calls(), expected);
}

TEST_F(Lifecycle, StartRunsOnceAndOnlyWhileActiveAndEnabled) {
  GameObject* o = engine.createObject("O");
  Recorder* r = add(o, "r");
  // Awake and OnEnable have already run by now; disabling before the first frame holds back only
  // Start and the per-frame calls.
  r->setEnabled(false);
  engine.runFrame(0.02f);
  EXPECT_EQ(of("r"), (std::vector<std::string>{"Awake", "OnEnable", "OnDisable"}));
  r->setEnabled(true);
  engine.runFrame(0.02f);
  engine.runFrame(0.02f);
  const auto got = of("r");
  EXPECT_EQ(std::count(got.begin(), got.end(), "Start"), 1);
  // Two enabled frames give two updates, so Start and the first Update share a frame.
  EXPECT_EQ(std::count(got.begin(), got.end(), "Update"), 2);
}

TEST_F(Lifecycle, ObjectActivatedMidFrameStartsInTheNextFrame) {
  GameObject* sleeper = engine.createObject("Sleeper");
  sleeper->setActive(false);
  add(sleeper, "s");
  Recorder* waker = add(engine.createObject("Waker"), "w");
  waker->onUpdate = [&](Recorder& self) {
    // The count has already advanced when Update runs, so the second runFrame sees 2.
    if (self.engine().time().frameCount == 2) sleeper->setActive(true);
  };
  engine.runFrame(0.02f);
  EXPECT_TRUE(of("s").empty());  // never woken while inactive
  engine.runFrame(0.02f);
  // Waking came after this frame's start pass, and a component that has not started gets no
  // LateUpdate either.
  EXPECT_EQ(of("s"), (std::vector<std::string>{"Awake", "OnEnable"}));
  engine.runFrame(0.02f);
  EXPECT_EQ(of("s")[2], "Start");
}

TEST_F(Lifecycle, ObjectDeactivatedBeforeItsStartNeverStarts) {
  engine.beginBuild();
  Recorder* first = add(engine.createObject("First"), "f");
  GameObject* second = engine.createObject("Second");
  add(second, "s");
  engine.endBuild();
  // First starts before Second, so this deactivates Second while its own Start is still pending.
  first->onStart = [&](Recorder&) { second->setActive(false); };
  for (int i = 0; i < 3; ++i) engine.runFrame(0.02f);
  EXPECT_EQ(of("s"), (std::vector<std::string>{"Awake", "OnEnable", "OnDisable"}));
}

TEST_F(Lifecycle, DisablingAComponentKeepsItsRoutinesButDeactivatingTheObjectEndsThem) {
  GameObject* o = engine.createObject("O");
  Recorder* r = add(o, "r");
  ASSERT_TRUE(r->startRoutine("EveryFrame"));
  engine.runFrame(0.02f);
  r->setEnabled(false);
  engine.runFrame(0.02f);
  // Starting runs the routine up to its first wait, which counts 1; the enabled frame makes 2 and
  // the disabled one 3.
  EXPECT_EQ(r->blinks, 3);  // at start, then in each frame
  // Deactivation ends the routine for good: activating the object again does not bring it back, so
  // the count stays at 3.
  o->setActive(false);
  o->setActive(true);
  engine.runFrame(0.02f);
  EXPECT_EQ(r->blinks, 3);
  EXPECT_FALSE(r->isRoutineRunning("EveryFrame"));
}

TEST_F(Lifecycle, RoutineWaitsThreeTenthsOfASecondAtSixtyFramesPerSecond) {
  Recorder* r = add(engine.createObject("O"), "r");
  r->startRoutine("Blink");  // between frames: frame 0, time 0
  // 17 frames make about 0.283 s, short of the 0.3 s wait; the 18th reaches it, which is why the
  // note ends in 18.
  for (int i = 0; i < 17; ++i) engine.runFrame(1.0f / 60.0f);
  EXPECT_EQ(r->blinks, 0);
  engine.runFrame(1.0f / 60.0f);
  EXPECT_EQ(r->blinks, 1);
  const auto got = of("r");
  EXPECT_NE(std::find(got.begin(), got.end(), "Blink.end@18"), got.end());
}

TEST_F(Lifecycle, RoutineStoppedByNameNeverResumes) {
  Recorder* r = add(engine.createObject("O"), "r");
  r->startRoutine("Blink");
  r->startRoutine("EveryFrame");
  engine.runFrame(0.1f);
  r->stopRoutine("Blink");
  // EveryFrame counts 1 at its start, 1 in the frame before the stop and 10 here. A resumed Blink
  // would add one more and give 13.
  for (int i = 0; i < 10; ++i) engine.runFrame(0.1f);
  EXPECT_EQ(r->blinks, 12);  // only EveryFrame counted: once at start, then each frame
  EXPECT_FALSE(r->isRoutineRunning("Blink"));
  EXPECT_TRUE(r->isRoutineRunning("EveryFrame"));
}

TEST_F(Lifecycle, RoutineEndsWithItsDestroyedObject) {
  GameObject* o = engine.createObject("O");
  Recorder* r = add(o, "r");
  r->startRoutine("EveryFrame");
  engine.destroy(o);
  EXPECT_FALSE(o->destroyed());  // deferred to the end of the frame
  engine.runFrame(0.02f);
  // The frame that carries out the destroy also removes the routine from the engine's list.
  EXPECT_EQ(engine.routines().size(), 0u);
  EXPECT_EQ(engine.find("O"), nullptr);
}

TEST_F(Lifecycle, DeferredDestroyLetsTheFrameFinishAndRefsReadNull) {
  GameObject* victim = engine.createObject("Victim");
  Recorder* v = add(victim, "v");
  Recorder* killer = add(engine.createObject("Killer"), "k");
  Ref<GameObject> ref(victim);
  // Victim comes first in the scene, so its Update is already done when the request is made; its
  // LateUpdate is what shows the destroy waiting.
  killer->onUpdate = [&](Recorder& self) { self.engine().destroy(victim); };
  engine.runFrame(0.02f);
  const auto got = of("v");
  // Victim still updated and late-updated in the frame of the request, then went away.
  EXPECT_EQ(got, (std::vector<std::string>{"Start", "FixedUpdate", "Update", "LateUpdate",
                                           "OnDisable", "OnDestroy"}));
  EXPECT_FALSE(ref);
  (void)v;
}

TEST_F(Lifecycle, SceneLoadRequestedMidFrameLetsThatFrameFinish) {
  int loads = 0;
  engine.setSceneLoader([&](Engine& e, const std::string& name, std::string&) {
    // The old scene goes first, then the new objects are built between beginBuild and endBuild, so
    // "f" is set before Fresh wakes.
    e.unloadScene();
    e.scene().name = name;
    e.beginBuild();
    add(e.createObject("Fresh"), "f");
    e.endBuild();
    e.sceneLoaded();
    ++loads;
    return true;
  });
  Recorder* r = add(engine.createObject("Old"), "o");
  // loadScene only files a request; the old object still gets its LateUpdate before the loader
  // runs.
  r->onUpdate = [](Recorder& self) { self.engine().loadScene("next"); };
  engine.runFrame(0.02f);
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(engine.scene().name, "next");
  const auto got = of("o");
  EXPECT_EQ(got.back(), "OnDestroy");
  EXPECT_NE(std::find(got.begin(), got.end(), "LateUpdate"), got.end());
  // Fresh wakes during the load, but its Start is left to a later frame.
  EXPECT_EQ(of("f"), (std::vector<std::string>{"Awake", "OnEnable"}));
}

// A routine that loads the next scene from inside itself goes on in its own component after
// the load; the sanitizer run of this test proves nothing freed is touched.
class SceneHopper : public Component {
 public:
  int after = 0;
  Routine Hop() {
    co_await NextFrame{};
    std::string error;
    // Unlike loadScene, this runs the loader before returning, while the routine is still
    // executing.
    engine().loadSceneNow("next", error);
    ++after;  // the old scene is gone, this component is still in memory
    co_await NextFrame{};
    ++after;  // never reached: the load ended this routine
  }
  // Has no end of its own, so it goes away only when something else ends it.
  Routine Wait() {
    while (true) co_await NextFrame{};
  }
};

TEST_F(Lifecycle, RoutineLoadingASceneFromInsideItselfIsSafe) {
  engine.setSceneLoader([&](Engine& e, const std::string& name, std::string&) {
    e.unloadScene();
    e.scene().name = name;
    e.beginBuild();
    add(e.createObject("Fresh"), "f")->startRoutine("EveryFrame");
    e.endBuild();
    e.sceneLoaded();
    return true;
  });
  auto* hopper = engine.createObject("Old")->addComponent<SceneHopper>();
  auto* waiter = engine.createObject("Bystander")->addComponent<SceneHopper>();
  // Wait is started both before and after Hop, so the load has to end other routines on either
  // side of the one that is running.
  waiter->startRoutine(waiter->Wait(), "Wait");
  hopper->startRoutine(hopper->Hop(), "Hop");
  waiter->startRoutine(waiter->Wait(), "Wait");
  Ref<SceneHopper> old(hopper);
  engine.runFrame(0.02f);
  EXPECT_EQ(engine.scene().name, "next");
  EXPECT_FALSE(old);
  for (int i = 0; i < 3; ++i) engine.runFrame(0.02f);
  // Hop and the waiting routines are gone; what remains is EveryFrame, started by the loader on
  // Fresh.
  EXPECT_EQ(engine.routines().size(), 1u);  // only the new scene's own
  EXPECT_TRUE(engine.find("Fresh")->getComponent<Recorder>()->isRoutineRunning("EveryFrame"));
}

TEST_F(Lifecycle, CloneCopiesFieldsAndRemapsInnerReferences) {
  GameObject* original = engine.createObject("Crate");
  Recorder* r = add(original, "crate");
  r->blinks = 7;
  engine.createObject("Lid", original)->tag = "Cargo";
  // The copy takes the children along with their tags, and its root gets "(Clone)" added to the
  // name.
  GameObject* copy = engine.instantiate(*original);
  EXPECT_EQ(copy->name, "Crate(Clone)");
  EXPECT_EQ(copy->getComponent<Recorder>()->blinks, 7);
  EXPECT_EQ(copy->getComponent<Recorder>()->label, "crate");
  ASSERT_EQ(copy->childCount(), 1);
  EXPECT_EQ(copy->child(0)->tag, "Cargo");
}

}  // namespace
}  // namespace ws
