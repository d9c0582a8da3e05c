/*
 * Merges backend input, on-screen controls and held keys into the state the game reads. Once per
 * frame beginFrame passes on the cursor, polls the backend and replays the events into the key,
 * button and touch trackers. Axes are not merged there: getAxis combines the fed value, the
 * on-screen sum and the keys at each call.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/json.h"

namespace ws {
namespace {

bool isBuiltInAxis(std::string_view name) {
  return name == "Horizontal" || name == "Vertical" || name == "Mouse X" || name == "Mouse Y" ||
         name == "Mouse ScrollWheel";
}

}  // namespace

// The cursor the game asked for, as scenarios read it: "cursor" gives its picture, hot spot
// and mode.
Input::Input(Engine& engine) : engine_(engine) {
  engine.registerProperty(
      "cursor",
      {[this] {
         return Json{
             {"locked", cursor_.locked},
             {"visible", cursor_.visible},
             {"picture", cursor_.picture},
             {"hotSpot", {cursor_.hotSpot.x, cursor_.hotSpot.y}},
             {"mode", wsEnumNames(&cursor_.mode).at(static_cast<std::size_t>(cursor_.mode))}};
       },
       nullptr});
}

void Input::setBackend(std::shared_ptr<InputBackend> backend) { backend_ = std::move(backend); }

void Input::beginFrame() {
  // A backend may append its events, as the scripted one does, so leftovers would be replayed as
  // new input.
  frame_.keys.clear();
  frame_.mouseButtons.clear();
  if (backend_) {
    backend_->applyCursor(cursor_);
    backend_->poll(frame_);
  }
  keys_.beginSample();
  for (const KeyEvent& e : frame_.keys) keys_.apply(static_cast<int>(e.key), e.down);
  // On-screen events follow the backend's, so when both change one key in a sample, the on-screen
  // one has the last word.
  for (const KeyEvent& e : screenKeys_) keys_.apply(static_cast<int>(e.key), e.down);
  screenKeys_.clear();
  buttons_.beginSample();
  for (const MouseButtonEvent& e : frame_.mouseButtons) buttons_.apply(e.button, e.down);
  touches_.sample(frame_.touches);
}

float Input::keyAxis(std::string_view name) const {
  // Opposite keys cancel: with both directions held the result is 1 - 1 = 0.
  auto pair = [this](KeyCode plus, KeyCode plusAlt, KeyCode minus, KeyCode minusAlt) {
    const float up = getKey(plus) || getKey(plusAlt) ? 1.0f : 0.0f;
    const float down = getKey(minus) || getKey(minusAlt) ? 1.0f : 0.0f;
    return up - down;
  };
  if (name == "Horizontal")
    return pair(KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A);
  if (name == "Vertical") return pair(KeyCode::UpArrow, KeyCode::W, KeyCode::DownArrow, KeyCode::S);
  return 0.0f;
}

void Input::holdKey(KeyCode key, bool held) { screenKeys_.push_back({key, held}); }

// A release must pass the same value as its press, because it is subtracted from the shared sum:
// holding 1 and -0.5 gives 0.5, and releasing the 1 leaves -0.5. Tiny rounding remainders snap to
// 0 so that they do not count as a held control.
void Input::holdAxis(const std::string& name, float value, bool held) {
  float& sum = screenAxes_[name];
  sum += held ? value : -value;
  if (std::fabs(sum) < 1e-6f) sum = 0;
}

float Input::getAxis(std::string_view name) const {
  float fromKeys = keyAxis(name);
  if (auto screen = screenAxes_.find(name); screen != screenAxes_.end() && screen->second != 0) {
    // Only the reading is clamped, not the stored sum: two controls of 1 add up to 2 and read 1,
    // and releasing one still leaves 1.
    const float held = std::clamp(screen->second, -1.0f, 1.0f);
    if (std::fabs(held) > std::fabs(fromKeys)) fromKeys = held;
  }
  auto fed = frame_.axes.find(name);
  if (fed == frame_.axes.end()) {
    if (!isBuiltInAxis(name))
      engine_.log().once("input.axis." + std::string(name),
                         "input: axis '" + std::string(name) + "' is not defined; it reads 0");
    return fromKeys;
  }
  // Magnitudes are compared but the sign is kept: a fed -0.8 beats a key's 0.5, while a fed 0 lets
  // the key through.
  return std::fabs(fed->second) >= std::fabs(fromKeys) ? fed->second : fromKeys;
}

const Touch& Input::touch(int index) const {
  // Static, so the returned reference outlives the call.
  static const Touch none;
  if (index >= 0 && index < touchCount()) return touches()[index];
  engine_.log().once("input.touch.range", "input: touch " + std::to_string(index) +
                                              " asked for while " + std::to_string(touchCount()) +
                                              " touches are down");
  return none;
}

}  // namespace ws
