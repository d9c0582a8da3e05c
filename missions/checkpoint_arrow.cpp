/*
 * Late in each frame it turns the arrow image towards the manager's current checkpoint, or hides
 * it when there is no player or no active target.
 */
#include "missions/checkpoint_arrow.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/ui/image.h"
#include "missions/checkpoint_manager.h"

namespace ws {

WS_REFLECT(CheckpointArrow, t) {
  using C = CheckpointArrow;
  t.field("manager", &C::manager)
      .field("arrow", &C::arrow)
      .field("player", &C::player)
      .field("bearing", &C::bearing);
}

void CheckpointArrow::LateUpdate() {
  if (!arrow) return reportMissing("arrow");
  if (!manager) return reportMissing("manager");
  // The search repeats each frame until a player is found, then the reference is kept.
  if (!player) player = engine().findWithTag("Player");
  GameObject* target = manager->current();
  const bool shown = player && target && target->activeInHierarchy();
  arrow->setEnabled(shown);
  if (!shown) return;
  const Vec3 local = player->transform().inverseTransformPoint(target->transform().position());
  // Height is ignored: 0 is straight ahead, 90 is right. A local x of 3 and z of 3 gives 45, so
  // the image gets -45.
  bearing = std::atan2(local.x, local.z) * kRadToDeg;
  arrow->rotation = -bearing;  // the image turns counter-clockwise
}

}  // namespace ws
