/*
 * Holds the chase camera at a stored height. Start looks the camera up, setvolume just stores the
 * number, and Update writes it every frame while there is a camera.
 */
#include "cameras/kamerayuksek.h"

#include "cameras/chase_framing.h"
#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/vehicle_physics/chase_camera.h"

namespace ws {

WS_REFLECT(kamerayuksek, t) {
  t.field("degerli", &kamerayuksek::degerli)
      .field("kamera", &kamerayuksek::kamera)
      .method("setvolume", &kamerayuksek::setvolume);
}

void kamerayuksek::Start() {
  kamera = findChaseCamera(engine());
  if (!kamera) reportMissing("kamera");
}

void kamerayuksek::Update() {
  if (kamera) kamera->height = degerli;
}

void kamerayuksek::setvolume(float vol) { degerli = vol; }

}  // namespace ws
