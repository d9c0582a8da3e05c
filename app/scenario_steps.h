#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/keycode.h"
#include "engine/core/math.h"
#include "engine/input/touch.h"

namespace ws {

// Bounds of a scenario's time: each step's frames, its seconds and every frame time.
constexpr int kMaxStepFrames = 360000;  // two hours of frames at 50 per second
constexpr double kMaxStepSeconds = 7200;
constexpr float kMinFrameTime = 0.0001f;
constexpr float kMaxFrameTime = 1.0f;
constexpr int kMaxScreenshotSize = 8192;

enum class StepKind {
  Dt,
  Frames,
  Seconds,
  KeyDown,
  KeyUp,
  Axis,
  Joystick,
  Touches,
  Screen,
  TouchDown,
  TouchMove,
  TouchUp,
  Acceleration,
  Click,
  PointerDown,
  PointerUp,
  Toggle,
  Dropdown,
  Slider,
  Call,
  Set,
  Record,
  Expect,
  ExpectLog,
  Screenshot,
  Say
};

// One step of a scenario, checked and ready to run.
struct Step {
  StepKind kind = StepKind::Frames;
  float dt = 0;  // the step's own frame time; 0 takes the scenario's
  int count = 0;
  double seconds = 0;
  std::vector<KeyCode> keys;
  std::map<std::string, float> axes;
  std::map<std::string, Vec2> joysticks;
  std::vector<TouchPoint> touches;
  // A finger's step: its id, and where it lands: on the widget at `path` (its centre moved by
  // `offset`, in halves of its size) or, with no path, at `point` in screen pixels.
  int finger = 0;
  Vec2 point{0, 0};
  Vec2 offset{0, 0};
  Vec3 vector{0, 0, 0};
  std::string path;  // widget, call, set and screenshot targets
  Json value;
  Json args = Json::array();
  std::string name;
  std::vector<std::string> paths;
  Json expected = Json::object();
  double tolerance = 1e-4;
  std::vector<std::string> lines;
  int width = 1280;
  int height = 720;

  const char* kindName() const;
};

struct Scenario {
  std::string scene;
  Json prefs = Json::object();
  float dt = 0.02f;
  std::vector<Step> steps;
};

// A scenario file that cannot run; the message names the file, the JSON pointer and why.
struct ScenarioError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Scenario parseScenario(const Json& document, const std::string& file);

}  // namespace ws
