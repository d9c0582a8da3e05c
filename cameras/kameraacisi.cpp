/*
 * Holds the chase camera at a stored distance: the setter just stores the number, and the next
 * Update writes it to the camera.
 */
#include "cameras/kameraacisi.h"

#include "cameras/chase_framing.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/vehicle_physics/chase_camera.h"

namespace ws {

WS_REFLECT(kameraacisi, t) {
  t.field("deger", &kameraacisi::deger)
      .field("yuksek", &kameraacisi::yuksek)
      .field("kamera", &kameraacisi::kamera)
      .method("setvolume", &kameraacisi::setvolume)
      .method("setyukske", &kameraacisi::setyukske);
}

WS_REFLECT(kameraacisivtec, t) {}

// The lookup replaces a camera assigned beforehand, even when it finds none.
void kameraacisi::Start() {
  kamera = findChaseCamera(engine());
  if (!kamera) reportMissing("kamera");
}

void kameraacisi::Update() {
  if (kamera) kamera->distance = deger;
}

void kameraacisi::setvolume(float vol) { deger = vol; }

void kameraacisi::setyukske(float vols) { yuksek = vols; }

}  // namespace ws
