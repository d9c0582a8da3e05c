#pragma once
#include <map>
// The input state the game reads, sampled from a backend at the first step of each frame.
//
// Keys and mouse buttons: held, went down this frame, went up this frame; each edge is true
// for exactly one frame. Axes "Horizontal" and "Vertical" also follow the arrow keys and
// A/D and W/S, jumping straight to -1, 0 or 1 (no smoothing, so getAxisRaw reads the same);
// when both a fed value and the keys move an axis, the larger wins, the fed one on a tie.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/keycode.h"
#include "engine/core/math.h"
#include "engine/core/service.h"
#include "engine/input/button_states.h"
#include "engine/input/cursor_state.h"
#include "engine/input/input_backend.h"
#include "engine/input/input_frame.h"
#include "engine/input/touch_tracker.h"

namespace ws {

class Engine;

class Input final : public System {
 public:
  static constexpr int kMouseButtons = 5;

  explicit Input(Engine& engine);

  SystemOrder order() const override { return SystemOrder::Input; }
  void beginFrame() override;

  // Without a backend nothing is pressed and every axis reads 0.
  void setBackend(std::shared_ptr<InputBackend> backend);
  InputBackend* backend() const { return backend_.get(); }

  bool getKey(KeyCode key) const { return keys_.held(static_cast<int>(key)); }
  bool getKeyDown(KeyCode key) const { return keys_.wentDown(static_cast<int>(key)); }
  bool getKeyUp(KeyCode key) const { return keys_.wentUp(static_cast<int>(key)); }
  // Any key or mouse button held / gone down this frame.
  bool anyKey() const { return keys_.anyHeld() || buttons_.anyHeld(); }
  bool anyKeyDown() const { return keys_.anyWentDown() || buttons_.anyWentDown(); }

  // An axis that is neither fed nor built in reads 0 and is logged once.
  float getAxis(std::string_view name) const;

  // On-screen controls that stand for a key or an axis (a pedal, a lamp switch): a held key
  // goes down at the next sample and up at the sample after its release; a held axis adds its
  // value (clamped to -1..1 with the others held) and wins over the keys when larger.
  void holdKey(KeyCode key, bool held);
  void holdAxis(const std::string& name, float value, bool held);
  float getAxisRaw(std::string_view name) const { return getAxis(name); }

  bool getMouseButton(int button) const { return buttons_.held(button); }
  bool getMouseButtonDown(int button) const { return buttons_.wentDown(button); }
  bool getMouseButtonUp(int button) const { return buttons_.wentUp(button); }
  Vec2 mousePosition() const { return frame_.mousePosition; }

  int touchCount() const { return static_cast<int>(touches_.touches().size()); }
  // Out of range: a Canceled touch with fingerId -1, logged once.
  const Touch& touch(int index) const;
  const std::vector<Touch>& touches() const { return touches_.touches(); }

  Vec3 acceleration() const { return frame_.acceleration; }

  // Passed on to the backend at the next sample.
  bool cursorLocked() const { return cursor_.locked; }
  void setCursorLocked(bool locked) { cursor_.locked = locked; }
  bool cursorVisible() const { return cursor_.visible; }
  void setCursorVisible(bool visible) { cursor_.visible = visible; }
  const std::string& cursorPicture() const { return cursor_.picture; }
  void setCursorPicture(std::string picture) { setCursor(std::move(picture), Vec2(0, 0)); }
  // A picture with the pixel that points and how it is drawn; an empty picture is the
  // system's cursor.
  void setCursor(std::string picture, Vec2 hotSpot, CursorMode mode = CursorMode::Auto) {
    cursor_.picture = std::move(picture);
    cursor_.hotSpot = hotSpot;
    cursor_.mode = mode;
  }
  const CursorState& cursor() const { return cursor_; }

 private:
  float keyAxis(std::string_view name) const;

  Engine& engine_;
  std::shared_ptr<InputBackend> backend_;
  InputFrame frame_;
  ButtonStates keys_{static_cast<int>(KeyCode::Count)};
  ButtonStates buttons_{kMouseButtons};
  TouchTracker touches_;
  CursorState cursor_;
  std::vector<KeyEvent> screenKeys_;  // since the last sample
  std::map<std::string, float, std::less<>> screenAxes_;
};

}  // namespace ws
