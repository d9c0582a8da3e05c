#pragma once
#include <cstdint>
#include <vector>

#include "engine/input/input_backend.h"

typedef union SDL_Event SDL_Event;

namespace ws {

// Feeds Input from the window's SDL events.
//
// - Keys by KeyCode (physical positions); mouse buttons 0 left, 1 right, 2 middle.
// - "Mouse X" / "Mouse Y": pointer movement since the previous frame, 0.1 per pixel, up
//   positive; "Mouse ScrollWheel": 0.1 per wheel notch.
// - Touches: fingers of a touch screen, and on a desktop the mouse as finger 0 while the
//   left button is held, so touch-driven cameras work with a mouse.
// - Tilt stand-in for the accelerometer (a desktop has none): Delete / Page Down tilt left
//   and right, Home / End forward and back; released keys level the device again. These
//   keys are not game keys, so they never clash with a scene's bindings.
class SdlInputBackend final : public InputBackend {
 public:
  static constexpr float kMouseAxisPerPixel = 0.1f;
  static constexpr float kScrollPerNotch = 0.1f;
  static constexpr float kTiltPerKey = 0.5f;  // in g

  // windowHeight turns SDL's top-down pixel rows into the bottom-up positions Input uses.
  void setWindowSize(int width, int height);
  // Takes one event; returns true when it was input this backend uses.
  bool handle(const SDL_Event& event);
  // Lets go of every held key and button (focus lost), so nothing stays stuck down.
  void releaseAll();

  void poll(InputFrame& next) override;
  void applyCursor(const CursorState& cursor) override;

  // Window pixels, top-left origin, to Input's bottom-left origin.
  Vec2 toScreen(float x, float y) const { return {x, float(height_) - y}; }

 private:
  struct Finger {
    std::int64_t id;
    int fingerId;
    Vec2 position;
    bool lifted;  // lifted since the previous poll: reported once more so a tap is seen
  };
  Finger* finger(std::int64_t id);
  int freeFingerId() const;
  void updateTilt();

  InputFrame pending_;
  std::vector<bool> keyHeld_ = std::vector<bool>(static_cast<int>(KeyCode::Count), false);
  bool buttonHeld_[5] = {};
  Vec2 mouse_{0.0f};
  Vec2 motion_{0.0f};
  float wheel_ = 0.0f;
  std::vector<Finger> fingers_;
  bool mouseFinger_ = false;
  bool mouseFingerLifted_ = false;
  bool mouseFingerAgain_ = false;
  bool tiltLeft_ = false, tiltRight_ = false, tiltForward_ = false, tiltBack_ = false;
  Vec3 acceleration_{0.0f, 0.0f, -1.0f};
  int width_ = 1, height_ = 1;
  bool cursorLocked_ = false;
  bool cursorVisible_ = true;
};

}  // namespace ws
