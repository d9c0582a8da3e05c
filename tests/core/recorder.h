#pragma once
// Components that write every lifecycle call into one shared list, for order tests.
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace ws::testing_support {

inline std::vector<std::string>& calls() {
  static std::vector<std::string> list;
  return list;
}

class Recorder : public Component {
  WS_TYPE(Recorder, Component)
  std::string label = "r";
  // Optional hook run inside Update, for changes made mid-frame.
  std::function<void(Recorder&)> onUpdate;

  void Awake() override { note("Awake"); }
  void OnEnable() override { note("OnEnable"); }
  std::function<void(Recorder&)> onStart;
  void Start() override {
    note("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { note("LateUpdate"); }
  void FixedUpdate() override { note("FixedUpdate"); }
  void OnDisable() override { note("OnDisable"); }
  void OnDestroy() override { note("OnDestroy"); }
  Routine Blink();
  Routine EveryFrame();
  int blinks = 0;

  void note(const std::string& what) { calls().push_back(label + "." + what); }
};

}  // namespace ws::testing_support
