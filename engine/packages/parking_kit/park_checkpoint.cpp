#include "engine/packages/parking_kit/park_checkpoint.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace ws {

WS_REFLECT(ParkCheckpoint, t) { t.field("onPassed", &ParkCheckpoint::onPassed); }

// The vehicle's tag is on its body's object; its colliders may sit on parts below it.
bool ParkCheckpoint::isPlayer(Collider& c) {
  if (c.gameObject().compareTag("Player")) return true;
  RigidBody* body = c.attachedRigidbody();
  return body && body->gameObject().compareTag("Player");
}

void ParkCheckpoint::OnTriggerEnter(Collider& other) {
  // A vehicle of several colliders reaches the ring with all of them in one step: one passage.
  if (!gameObject().activeInHierarchy() || !isPlayer(other)) return;
  onPassed.invoke();
  gameObject().setActive(false);
}

}  // namespace ws
