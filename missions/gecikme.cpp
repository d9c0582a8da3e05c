/*
 * Start draws one index into the spawn list, and a coroutine waits two seconds before it moves
 * both objects to that point.
 */
#include "missions/gecikme.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(gecikme, t) {
  using C = gecikme;
  t.field("Spawnyerler", &C::Spawnyerler).field("Vehicle", &C::Vehicle).field("araba", &C::araba);
}

namespace {
constexpr float kDelay = 2.0f;  // seconds
const Vec3 kBeside(-5, 0, 0);
}  // namespace

void gecikme::Start() {
  // With no spawn points both objects stay where they are, and nothing is logged.
  if (Spawnyerler.empty()) return;
  startRoutine(place(engine().random().range(0, static_cast<int>(Spawnyerler.size()))));
}

Routine gecikme::place(int index) {
  co_await WaitForSeconds{kDelay};
  // Read only after the wait, so the list must not shrink below the drawn index in the meantime.
  GameObject* spawn = Spawnyerler[index].get();
  if (!spawn) co_return reportMissing("Spawnyerler");
  const Vec3 position = spawn->transform().position();
  const Quat rotation = spawn->transform().rotation();
  if (Vehicle) {
    Vehicle->transform().setPosition(position);
    Vehicle->transform().setRotation(rotation);
  } else {
    reportMissing("Vehicle");
  }
  if (araba) {
    // The offset is added unrotated: a spawn at (10, 0, 3) puts `araba` at (5, 0, 3), whichever
    // way the spawn faces.
    araba->transform().setPosition(position + kBeside);
    araba->transform().setRotation(rotation);
  } else {
    reportMissing("araba");
  }
}

}  // namespace ws
