/*
 * Starts and stops a looped horn sound, with `isOn` guarding against restarts while the horn is
 * held.
 */
#include "engine/packages/parking_kit/park_horn.h"

#include "engine/audio/audio_source.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(ParkHorn, t) {
  t.field("source", &ParkHorn::source)
      .field("hornClip", &ParkHorn::hornClip)
      .field("isOn", &ParkHorn::isOn)
      .method("HornOn", &ParkHorn::HornOn)
      .method("HornOff", &ParkHorn::HornOff);
}

AudioSource* ParkHorn::speaker() const {
  return source ? source.get() : getComponent<AudioSource>();
}

// Held every frame: only the first call starts the sound.
void ParkHorn::HornOn() {
  if (isOn) return;
  AudioSource* s = speaker();
  // Checked before `isOn` is set, so a horn without a source stays off and the next call tries
  // again.
  if (!s) return reportMissing("source");
  isOn = true;
  // Without a clip, the source keeps the one it has.
  if (hornClip) s->setClip(hornClip);
  s->loop = true;
  s->play();
}

void ParkHorn::HornOff() {
  if (!isOn) return;
  isOn = false;
  if (AudioSource* s = speaker()) s->stop();
}

}  // namespace ws
