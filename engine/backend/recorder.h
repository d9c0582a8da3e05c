#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/input/input_frame.h"

namespace ws {

// Writes what a player did in a window session as a scenario that replays it headless:
// the scene and store it began with, then for each frame the input that reached the game
// and the frame's time. Inputs seen before a frame are written before its `frames` step,
// which is when a scenario applies them. Frame times are kept to 0.1 ms so that runs of
// equal frames fold into one step.
//
// The store is the one the window started with, after the first scene's loading.
// A button held and let go inside is written as `pointerDown` then `click` (a replayed click
// presses once more, so a held control still ends released); let go outside, `pointerUp`.
class Recorder {
 public:
  Recorder(std::string scene, Json prefs);

  // What one input sample handed to the game (keys, axes, touches, tilt).
  void observe(const InputFrame& frame);
  // A widget step, already in scenario form ({"click": PATH}, {"slider": PATH, "value": v}).
  void widget(Json step);
  void joystick(const std::string& name, float horizontal, float vertical);
  // A widget's state as the step that restores it; written only when it differs from the
  // last one written under `key`. Numbers are kept to 1e-4.
  void widgetState(const std::string& key, Json step);
  // After each frame, with the time it ran for.
  void frameDone(float dt);
  // A frame time as it is written (to 0.1 ms, never 0): what a recorded frame must run for,
  // so that the replay's fixed steps fall in the same frames as the session's.
  static float frameTime(float dt);

  Json scenario() const;
  bool write(const std::string& path, std::string& error) const;

 private:
  void flush();

  std::string scene_;
  Json prefs_;
  Json steps_ = Json::array();
  std::vector<Json> pending_;
  std::map<std::string, float> axes_;
  Json touches_ = Json::array();
  Vec3 acceleration_{0.0f};
  bool accelerationSeen_ = false;
  std::map<std::string, Json> widgetStates_;
};

}  // namespace ws
