#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class AudioClip;
class AudioSource;

// The parking kit's horn: sounds the fitted horn's clip, looped, while it is on.
class ParkHorn : public Component {
  WS_TYPE(ParkHorn, Component)
  Ref<AudioSource> source;  // the audio source on this object when empty
  std::shared_ptr<AudioClip> hornClip;
  bool isOn = false;

  void HornOn();
  void HornOff();

 private:
  AudioSource* speaker() const;
};

}  // namespace ws
