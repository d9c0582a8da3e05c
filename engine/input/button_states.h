#pragma once
#include <cstdint>
#include <vector>

namespace ws {

// Held, went-down and went-up flags of a set of buttons, fed by down/up events once per
// sample. A press and release that both fall between two samples is not lost: the button
// reads down (and held) in the first frame and up in the next.
class ButtonStates {
 public:
  explicit ButtonStates(int count);

  // Starts a sample: clears the edges of the previous one and lands deferred releases.
  void beginSample();
  void apply(int button, bool down);

  bool held(int button) const { return flag(held_, button); }
  bool wentDown(int button) const { return flag(down_, button); }
  bool wentUp(int button) const { return flag(up_, button); }
  bool anyHeld() const;
  bool anyWentDown() const;

 private:
  bool flag(const std::vector<std::uint8_t>& flags, int button) const {
    return button >= 0 && button < static_cast<int>(flags.size()) && flags[button];
  }

  std::vector<std::uint8_t> held_, down_, up_, releaseNext_;
};

}  // namespace ws
