#include "engine/audio/playback.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace ws {

void Playback::start(double at) {
  position = at;
  active = true;
  paused = false;
  ++starts;
}

void Playback::halt() {
  active = false;
  paused = false;
  position = 0;
}

void Playback::advance(double seconds, float pitch, bool looping) {
  if (!active || paused || !clip) return;
  const double length = clip->length();
  // Half a sample of slack: float frame times summed over a clip fall a hair short of it.
  const double slack = 0.5 / clip->frequency();
  position += seconds * std::max(0.0f, pitch);
  if (position + slack < length) return;
  if (looping && length > 0)
    position = std::max(0.0, std::fmod(position + slack, length) - slack);
  else
    halt();
}

}  // namespace ws
