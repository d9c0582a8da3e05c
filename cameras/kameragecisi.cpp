#include "cameras/kameragecisi.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(Kameragecisi, t) {
  using C = Kameragecisi;
  t.field("aracKamerasi", &C::aracKamerasi)
      .field("araSahneKamerasi", &C::araSahneKamerasi)
      .field("gecisSuresi", &C::gecisSuresi)
      .field("gecisZamani", &C::gecisZamani)
      .method("GecisYap", &C::GecisYap);
}

void Kameragecisi::Start() { gecisZamani = static_cast<float>(engine().time().time) + gecisSuresi; }

// Called on every frame after the switch time: the switch is the same each time.
void Kameragecisi::Update() {
  if (engine().time().time >= gecisZamani) GecisYap();
}

void Kameragecisi::GecisYap() {
  if (araSahneKamerasi) araSahneKamerasi->setActive(false);
  if (aracKamerasi) aracKamerasi->setActive(true);
}

}  // namespace ws
