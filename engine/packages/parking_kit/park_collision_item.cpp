/*
 * Counts bumps of the player's vehicle and passes each counted one to the level manager. A contact
 * is first checked for the tag, then against the time of the last counted bump, and only then
 * looks up the manager.
 */
#include "engine/packages/parking_kit/park_collision_item.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/parking_kit/park_level_manager.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/rigid_body.h"

namespace ws {

WS_REFLECT(ParkCollisionItem, t) {
  t.field("playerTag", &ParkCollisionItem::playerTag)
      .field("rearmSeconds", &ParkCollisionItem::rearmSeconds)
      .field("hits", &ParkCollisionItem::hits);
}

namespace {

// The vehicle's own object or the body its collider belongs to carries the tag.
bool isPlayer(const Collision& collision, const std::string& tag) {
  if (collision.gameObject && collision.gameObject->compareTag(tag)) return true;
  return collision.rigidbody && collision.rigidbody->gameObject().compareTag(tag);
}

}  // namespace

void ParkCollisionItem::OnCollisionEnter(const Collision& collision) {
  if (!isPlayer(collision, playerTag)) return;
  const double now = engine().time().time;
  // With 1 second, a hit at 10.0 counts, one at 10.6 is dropped without extending the wait, and
  // one at 11.0 counts again.
  if (now - lastHit_ < rearmSeconds) return;
  lastHit_ = now;
  // Raised before the manager lookup, so it counts even when there is no manager.
  ++hits;
  GameObject* holder = engine().findWithTag("Manager");
  ParkLevelManager* manager = holder ? holder->getComponent<ParkLevelManager>() : nullptr;
  if (manager) return manager->AddCollision();
  log().once("collision-item:" + std::to_string(instanceId()),
             gameObject().path() + ": no level manager tagged \"Manager\" to count a bump");
}

}  // namespace ws
