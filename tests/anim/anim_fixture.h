#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/json.h"
#include "engine/scene/scene_builder.h"

namespace ws::testing_support {

// A scene built from JSON text with one animated object "Boom" and its child "Arm".
class AnimScene : public ::testing::Test {
 protected:
  void SetUp() override { engine.log().setEcho(false); }

  bool load(const std::string& text) {
    const Json doc = Json::parse(text);
    return engine.replaceScene(
        [&](std::string& e) { return buildScene(engine, doc, "anim.json", "", e); }, error);
  }
  Animator& animator(const std::string& path = "Boom") {
    GameObject* o = engine.findPath(path);
    EXPECT_TRUE(o) << path;
    return *o->getComponent<Animator>();
  }
  Transform& arm() { return engine.findPath("Boom/Arm")->transform(); }
  void frames(int n, float dt = 0.1f) {
    for (int i = 0; i < n; ++i) engine.runFrame(dt);
  }
  bool logged(const std::string& part) {
    int n = 0;
    for (const auto& line : engine.log().lines()) n += line.text.find(part) != std::string::npos;
    return n == 1;
  }

  Engine engine;
  std::string error;
};

// The boom: "Raise" plays a 1 s clip that lifts Arm from y 0 to y 2, driven by the float
// "BigArmSpeed"; its ends report 0 and 2 to BigArmPosition(int). "Open" is reached by the bool
// "DoorOpen"; from "Open", "Go" leads back and BigArmPosition 3 on to "BigOpen" once "Open"
// has run half way. `animator` is spliced into the Animator component.
inline std::string boomScene(const std::string& animator = "") {
  return R"({
  "assets": {
    "animations": {
      "Lift": {
        "length": 1,
        "curves": [{"path": "Arm", "property": "localPosition",
                    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}]}],
        "events": [{"time": 0, "function": "BigArmPosition", "argument": 0},
                   {"time": 1, "function": "BigArmPosition", "argument": 2}]
      },
      "Swing": {
        "length": 2, "loop": true,
        "curves": [{"path": "Arm", "property": "localEulerAngles", "interpolation": "Slerp",
                    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [0, 90, 0]}]}]
      }
    },
    "controllers": {
      "Excavator": {
        "parameters": {"BigArmSpeed": 0.0, "BigArmPosition": 1, "DoorOpen": false,
                       "Go": {"trigger": false}},
        "layers": [{
          "defaultState": "Raise",
          "states": [{"name": "Raise", "clip": {"asset": "Lift"}, "speedParameter": "BigArmSpeed"},
                     {"name": "BigOpen", "clip": {"asset": "Swing"}},
                     {"name": "Open"}],
          "transitions": [{"from": "*", "to": "Open",
                           "conditions": [{"parameter": "DoorOpen", "mode": "If"}]},
                          {"from": "Open", "to": "Raise",
                           "conditions": [{"parameter": "Go", "mode": "If"}]},
                          {"from": "Open", "to": "BigOpen", "hasExitTime": true, "exitTime": 0.5,
                           "conditions": [{"parameter": "BigArmPosition", "mode": "Equals",
                                           "threshold": 3}]}]
        }]
      }
    }
  },
  "objects": [{
    "name": "Boom",
    "components": [{"type": "EndStopProbe"},
                   {"type": "Animator", "controller": {"asset": "Excavator"})" +
         animator + R"(}],
    "children": [{"name": "Arm"}]
  }]
})";
}

}  // namespace ws::testing_support
