#pragma once
#include <memory>

#include "engine/audio/audio_device.h"

namespace ws {

class AudioClip;

// One sound under way on a source: its clip, or a one-shot over it. The clock lives here,
// advanced by frame time, so a run without a sound card stops a clip exactly when a real
// device would.
struct Playback {
  std::shared_ptr<AudioClip> clip;
  double position = 0;    // seconds into the clip
  float volumeScale = 1;  // one-shots: the scale they were played at
  bool active = false;    // playing or paused
  bool paused = false;
  int starts = 0;       // raised on every start and seek, so the device jumps to `position`
  int clipChanges = 0;  // raised when `clip` is swapped, so the device takes the new buffer

  // The audio system's side: the device voice and what was last sent to it.
  struct Sent {
    AudioHandle voice = 0;
    bool valid = false;
    int starts = 0;
    int clipChanges = 0;
    bool paused = false;
    float gain = 0;
    float pitch = 0;
    bool looping = false;
    VoicePlacement placement;
  } sent;

  void start(double at = 0);
  void halt();
  // Moves the clock on by `seconds` of frame time at `pitch`; a clip that is not looping
  // stops at its end.
  void advance(double seconds, float pitch, bool looping);
};

}  // namespace ws
