#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

class AudioClip;
class AudioSource;
class CarController;
class ParticleSystem;
class WheelCollider;

// Rolling sound and dust from the ground under a car's four wheels: soil ("Toprak") or
// gravel ("Cakil"), above a speed threshold.
class TamsiSesKontrol : public Component {
  WS_TYPE(TamsiSesKontrol, Component)
  Ref<CarController> aracKontrol;
  std::shared_ptr<AudioClip> toprakSesi;
  std::shared_ptr<AudioClip> cakilSesi;
  Ref<ParticleSystem> tozEfekti;
  Ref<AudioSource> sesKaynagi;
  std::vector<Ref<WheelCollider>> tekerlekCollider;
  float tozEfektiBaslangicHizi = 8;

  void Start() override;
  void Update() override;
  void ZeminKontrol();
};

}  // namespace ws
