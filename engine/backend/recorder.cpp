/*
 * Turns the input of each frame into a list of JSON steps. Input is queued in pending_, and
 * frameDone moves it to steps_ ahead of the step that counts frames. Axes, touches, acceleration
 * and widget states are compared with the values kept from before, so only changes are queued.
 */
#include "engine/backend/recorder.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace ws {
namespace {

// Rounded so that the file reads well and equal frames merge.
float rounded(float value, float step) { return std::round(value / step) * step; }

// Rounded in double so the file shows 0.0166, not the float's 0.016599999.
Json number(float value) { return Json(std::round(static_cast<double>(value) * 1e4) / 1e4); }

// Recurses through arrays and objects but rewrites floats only, so whole numbers keep their type.
void roundNumbers(Json& value) {
  if (value.is_number_float())
    value = number(value.get<float>());
  else if (value.is_structured())
    for (Json& element : value) roundNumbers(element);
}

}  // namespace

Recorder::Recorder(std::string scene, Json prefs)
    : scene_(std::move(scene)), prefs_(std::move(prefs)) {}

void Recorder::observe(const InputFrame& frame) {
  for (const KeyEvent& k : frame.keys)
    pending_.push_back({{k.down ? "keyDown" : "keyUp", std::string(keyName(k.key))}});

  Json axes = Json::object();
  for (const auto& [name, value] : frame.axes) {
    const float v = rounded(value, 1e-4f);
    auto it = axes_.find(name);
    // An axis seen for the first time is written only if it is not zero; later every change is, so
    // 0, 0.5, 0.5, 0 gives two steps, 0.5 and 0.
    if (it != axes_.end() ? it->second != v : v != 0.0f) axes[name] = number(v);
    axes_[name] = v;
  }
  if (!axes.empty()) pending_.push_back({{"axis", axes}});

  Json touches = Json::array();
  for (const TouchPoint& t : frame.touches)
    touches.push_back(
        {{"fingerId", t.fingerId}, {"position", {number(t.position.x), number(t.position.y)}}});
  // The whole list is compared, so when the last touch goes an empty list is queued once.
  if (touches != touches_) {
    pending_.push_back({{"touches", touches}});
    touches_ = touches;
  }

  const Vec3 a = frame.acceleration;
  // The flag makes the first sample count even if it equals the initial zero vector.
  if (!accelerationSeen_ || a != acceleration_) {
    pending_.push_back({{"acceleration", {number(a.x), number(a.y), number(a.z)}}});
    acceleration_ = a;
    accelerationSeen_ = true;
  }
}

void Recorder::widget(Json step) { pending_.push_back(std::move(step)); }

void Recorder::joystick(const std::string& name, float horizontal, float vertical) {
  widgetState("joystick " + name, {{"joystick", {{name, {horizontal, vertical}}}}});
}

void Recorder::widgetState(const std::string& key, Json step) {
  roundNumbers(step);
  // A new key starts as null, which differs from an object, so its first state is written.
  Json& last = widgetStates_[key];
  if (last == step) return;
  last = step;
  pending_.push_back(std::move(step));
}

void Recorder::flush() {
  for (Json& step : pending_) steps_.push_back(std::move(step));
  pending_.clear();
}

float Recorder::frameTime(float dt) {
  // 0.01666 becomes 0.0167, while 0.00002 would round to 0 and is raised to 0.0001.
  return static_cast<float>(std::max(1e-4, std::round(static_cast<double>(dt) * 1e4) / 1e4));
}

void Recorder::frameDone(float dt) {
  const Json frameDt = number(frameTime(dt));
  // Frames merge only when no input is waiting, because that input has to come before its own
  // frame.
  if (pending_.empty() && !steps_.empty()) {
    Json& last = steps_.back();
    if (last.contains("frames") && last["dt"] == frameDt) {
      last["frames"] = last["frames"].get<int>() + 1;
      return;
    }
  }
  flush();
  steps_.push_back({{"frames", 1}, {"dt", frameDt}});
}

Json Recorder::scenario() const {
  Json steps = steps_;
  // Input queued since the last frame is copied to the end, leaving the recorder unchanged.
  for (const Json& step : pending_) steps.push_back(step);
  return {{"scene", scene_}, {"prefs", prefs_}, {"steps", steps}};
}

bool Recorder::write(const std::string& path, std::string& error) const {
  std::ofstream out(path, std::ios::trunc);
  if (!out) {
    error = "cannot write the recording to '" + path + "'";
    return false;
  }
  out << scenario().dump(2) << "\n";
  out.close();
  // Closing flushes the buffer, so this check also catches a late failure such as a full disk.
  if (!out) {
    error = "writing the recording to '" + path + "' failed";
    return false;
  }
  return true;
}

}  // namespace ws
