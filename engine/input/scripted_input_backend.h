#pragma once
#include <string>
#include <vector>

#include "engine/input/input_backend.h"

namespace ws {

class Engine;

// Input fed by code: the tests and the headless scenario runner. Key and button changes
// apply in the next sampled frame; every other value holds until it is set again.
class ScriptedInputBackend final : public InputBackend {
 public:
  // Makes a new scripted backend the engine's input source; the engine's Input owns it.
  static ScriptedInputBackend& install(Engine& engine);

  void pressKey(KeyCode key) { state_.keys.push_back({key, true}); }
  void releaseKey(KeyCode key) { state_.keys.push_back({key, false}); }
  void pressMouseButton(int button) { state_.mouseButtons.push_back({button, true}); }
  void releaseMouseButton(int button) { state_.mouseButtons.push_back({button, false}); }
  void setMousePosition(Vec2 position) { state_.mousePosition = position; }
  void setAxis(const std::string& name, float value) { state_.axes[name] = value; }
  void clearAxis(const std::string& name) { state_.axes.erase(name); }
  void setTouches(std::vector<TouchPoint> touches) { state_.touches = std::move(touches); }
  void setAcceleration(Vec3 acceleration) { state_.acceleration = acceleration; }

  // What the game last asked of the cursor.
  const CursorState& cursor() const { return cursor_; }

  void poll(InputFrame& next) override;
  void applyCursor(const CursorState& cursor) override { cursor_ = cursor; }

 private:
  InputFrame state_;  // events queued since the last poll, and the held values
  CursorState cursor_;
};

}  // namespace ws
