/*
 * Chooses rolling sound and dust from the tags of the ground under the wheels. Start takes the
 * audio source from its own object and up to four wheel colliders from the car. ZeminKontrol, run
 * each frame, rebuilds its ground flags from those wheels, then uses the car's speed to play the
 * sound or stop both effects.
 */
#include "vehicles/tamsi_ses_kontrol.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/vehicle_physics/car_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/particle_system.h"

namespace ws {

WS_REFLECT(TamsiSesKontrol, t) {
  using C = TamsiSesKontrol;
  t.field("aracKontrol", &C::aracKontrol)
      .field("toprakSesi", &C::toprakSesi)
      .field("cakilSesi", &C::cakilSesi)
      .field("tozEfekti", &C::tozEfekti)
      .field("sesKaynagi", &C::sesKaynagi)
      .field("tekerlekCollider", &C::tekerlekCollider)
      .field("tozEfektiBaslangicHizi", &C::tozEfektiBaslangicHizi)
      .method("ZeminKontrol", &C::ZeminKontrol);
}

void TamsiSesKontrol::Start() {
  sesKaynagi = getComponent<AudioSource>();
  tekerlekCollider.clear();
  if (aracKontrol)
    for (std::size_t i = 0; i < aracKontrol->wheelColliders.size() && i < 4; ++i)
      tekerlekCollider.push_back(aracKontrol->wheelColliders[i]);
  else
    reportMissing("aracKontrol");
  if (tozEfekti) tozEfekti->Stop();
}

void TamsiSesKontrol::Update() { ZeminKontrol(); }

void TamsiSesKontrol::ZeminKontrol() {
  bool gravel = false, soil = false;
  for (const auto& wheel : tekerlekCollider) {
    WheelHit hit;
    if (!wheel || !wheel->GetGroundHit(hit) || !hit.collider) continue;
    const GameObject& ground = hit.collider->gameObject();
    if (ground.compareTag("Cakil")) {
      gravel = true;
    } else if (ground.compareTag("Toprak")) {
      // Dust starts here whatever the speed; at or below the threshold the last branch stops it
      // again in the same call.
      if (tozEfekti && !tozEfekti->isPlaying()) tozEfekti->Play();
      soil = true;
    }
  }
  const float speed = aracKontrol ? aracKontrol->CurrentSpeed() : 0.0f;
  if ((gravel || soil) && speed > tozEfektiBaslangicHizi) {
    if (!sesKaynagi) return;
    // Soil wins when the wheels touch both kinds of ground.
    const auto& clip = soil ? toprakSesi : cakilSesi;
    if (sesKaynagi->clip() != clip) sesKaynagi->setClip(clip);
    const float top = aracKontrol->TopSpeed();
    // Volume follows the share of top speed, so 30 of 120 gives 0.25; a top speed of zero gives
    // full volume instead of a division by zero.
    sesKaynagi->setVolume(top > 0 ? clamp01(speed / top) : 1.0f);
    if (!sesKaynagi->isPlaying()) sesKaynagi->play();
  } else {
    if (sesKaynagi) sesKaynagi->stop();
    if (tozEfekti) tozEfekti->Stop();
  }
}

}  // namespace ws
