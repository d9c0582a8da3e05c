/*
 * Collects SDL events between polls and hands them over as one input frame. handle queues key and
 * button changes, sums mouse motion and wheel, and tracks fingers; poll moves the queues out,
 * resets the sums and drops touches that have ended. The window size must be kept current, because
 * finger positions are scaled by it and the vertical flip uses the height. What releaseAll lets go
 * of comes out with the next poll.
 */
#include "engine/backend/sdl_input_backend.h"

#include <SDL2/SDL.h>

#include "engine/backend/sdl_key_map.h"

namespace ws {
namespace {

// SDL numbers the middle button 2 and the right one 3, so subtracting one would swap them. Other
// buttons give -1, which handle turns down.
int mouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    case SDL_BUTTON_X1:
      return 3;
    case SDL_BUTTON_X2:
      return 4;
    default:
      return -1;
  }
}

}  // namespace

void SdlInputBackend::setWindowSize(int width, int height) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
}

// Skips lifted entries, so a new touch with the same id is not mistaken for one awaiting its last
// report. The pointer holds only until fingers_ changes.
SdlInputBackend::Finger* SdlInputBackend::finger(std::int64_t id) {
  for (auto& f : fingers_)
    if (f.id == id && !f.lifted) return &f;
  return nullptr;
}

// Lifted fingers keep their number until poll removes them, so a new touch cannot take it within
// the same frame. With 1 and 3 taken the answer is 2.
int SdlInputBackend::freeFingerId() const {
  // Finger 0 is the mouse; screen fingers take the lowest free number from 1.
  for (int candidate = 1;; ++candidate) {
    bool used = false;
    for (const auto& f : fingers_) used = used || f.fingerId == candidate;
    if (!used) return candidate;
  }
}

bool SdlInputBackend::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = event.type == SDL_KEYDOWN;
      // Four keys also tilt the device, for playing tilt steering at a desk; the game still
      // sees them as keys.
      switch (event.key.keysym.scancode) {
        case SDL_SCANCODE_DELETE:
          tiltLeft_ = down;
          break;
        case SDL_SCANCODE_PAGEDOWN:
          tiltRight_ = down;
          break;
        case SDL_SCANCODE_HOME:
          tiltForward_ = down;
          break;
        case SDL_SCANCODE_END:
          tiltBack_ = down;
          break;
        default:
          break;
      }
      // Repeats count as handled but queue nothing, so holding a key gives a single down.
      if (event.key.repeat) return true;
      const auto key = keyFromScancode(event.key.keysym.scancode);
      if (!key) return false;
      const int i = static_cast<int>(*key);
      // Return and the keypad's Enter share one code, so pressing the second while the first is
      // held adds no event.
      if (keyHeld_[i] == down) return true;
      keyHeld_[i] = down;
      pending_.keys.push_back({*key, down});
      return true;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;  // a finger; seen as one
      mouse_ = toScreen(float(event.motion.x), float(event.motion.y));
      // SDL's y grows downwards, so it is negated to make upward movement positive.
      motion_ += Vec2(float(event.motion.xrel), -float(event.motion.yrel));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return false;
      const int button = mouseButtonIndex(event.button.button);
      if (button < 0) return false;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      mouse_ = toScreen(float(event.button.x), float(event.button.y));
      if (buttonHeld_[button] == down) return true;
      buttonHeld_[button] = down;
      pending_.mouseButtons.push_back({button, down});
      if (button == 0 && down) {
        // Let go and pressed again before the next poll: a new touch, not the old one.
        if (mouseFinger_ && mouseFingerLifted_) mouseFingerAgain_ = true;
        mouseFinger_ = true;
        mouseFingerLifted_ = false;
      } else if (button == 0 && mouseFinger_) {
        // Only marked here: poll reports the touch once more before dropping it, so a click
        // shorter than a frame is still seen.
        mouseFingerLifted_ = true;
      }
      return true;
    }
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports reversed values, so the sign is turned back.
      const float notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -float(event.wheel.y)
                                                                            : float(event.wheel.y);
      wheel_ += notches * kScrollPerNotch;
      return true;
    }
    case SDL_FINGERDOWN: {
      // SDL gives finger positions as fractions of the window, so 0.5 on a width of 800 is 400.
      const Vec2 at = toScreen(event.tfinger.x * width_, event.tfinger.y * height_);
      fingers_.push_back({event.tfinger.fingerId, freeFingerId(), at, false});
      return true;
    }
    case SDL_FINGERMOTION:
      if (Finger* f = finger(event.tfinger.fingerId))
        f->position = toScreen(event.tfinger.x * width_, event.tfinger.y * height_);
      return true;
    case SDL_FINGERUP:
      if (Finger* f = finger(event.tfinger.fingerId)) {
        f->position = toScreen(event.tfinger.x * width_, event.tfinger.y * height_);
        f->lifted = true;
      }
      return true;
    default:
      return false;
  }
}

void SdlInputBackend::releaseAll() {
  for (int i = 0; i < static_cast<int>(keyHeld_.size()); ++i)
    if (keyHeld_[i]) {
      keyHeld_[i] = false;
      pending_.keys.push_back({static_cast<KeyCode>(i), false});
    }
  // Five matches the indexes 0 to 4 that mouseButtonIndex can return.
  for (int b = 0; b < 5; ++b)
    if (buttonHeld_[b]) {
      buttonHeld_[b] = false;
      pending_.mouseButtons.push_back({b, false});
    }
  if (mouseFinger_) mouseFingerLifted_ = true;
  for (auto& f : fingers_) f.lifted = true;
  tiltLeft_ = tiltRight_ = tiltForward_ = tiltBack_ = false;
}

// Opposite keys cancel out. Page Down alone gives (0.5, 0, -1), which is not normalised.
void SdlInputBackend::updateTilt() {
  // Lying flat, screen up, the device reads one g downwards along its -Z.
  acceleration_ =
      Vec3((tiltRight_ ? kTiltPerKey : 0.0f) - (tiltLeft_ ? kTiltPerKey : 0.0f),
           (tiltForward_ ? kTiltPerKey : 0.0f) - (tiltBack_ ? kTiltPerKey : 0.0f), -1.0f);
}

void SdlInputBackend::poll(InputFrame& next) {
  next.keys = std::move(pending_.keys);
  next.mouseButtons = std::move(pending_.mouseButtons);
  // A moved-from vector has unspecified contents, so both are cleared before they are filled
  // again.
  pending_.keys.clear();
  pending_.mouseButtons.clear();
  next.mousePosition = mouse_;
  // Moving 30 pixels to the right between two polls gives 3.0.
  next.axes["Mouse X"] = motion_.x * kMouseAxisPerPixel;
  next.axes["Mouse Y"] = motion_.y * kMouseAxisPerPixel;
  next.axes["Mouse ScrollWheel"] = wheel_;
  motion_ = Vec2(0.0f);
  wheel_ = 0.0f;

  next.touches.clear();
  if (mouseFinger_)
    next.touches.push_back({0, mouse_, std::nullopt, std::nullopt, mouseFingerAgain_});
  mouseFingerAgain_ = false;
  if (mouseFingerLifted_) mouseFinger_ = mouseFingerLifted_ = false;
  for (const auto& f : fingers_) next.touches.push_back({f.fingerId, f.position, {}, {}});
  // Removed only after the loop above has reported their last position.
  std::erase_if(fingers_, [](const Finger& f) { return f.lifted; });

  updateTilt();
  next.acceleration = acceleration_;
}

void SdlInputBackend::applyCursor(const CursorState& cursor) {
  // SDL is called only when the wanted state changes, so this can run every frame at little cost.
  if (cursor.locked != cursorLocked_) {
    cursorLocked_ = cursor.locked;
    SDL_SetRelativeMouseMode(cursor.locked ? SDL_TRUE : SDL_FALSE);
  }
  if (cursor.visible != cursorVisible_) {
    cursorVisible_ = cursor.visible;
    SDL_ShowCursor(cursor.visible ? SDL_ENABLE : SDL_DISABLE);
  }
}

}  // namespace ws
