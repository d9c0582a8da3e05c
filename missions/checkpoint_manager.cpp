#include "missions/checkpoint_manager.h"

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/packages/parking_kit/park_flash_light.h"

namespace ws {

WS_REFLECT(CheckpointManager, t) {
  using C = CheckpointManager;
  t.field("currentCheckpoint", &C::currentCheckpoint)
      .field("checkpoints", &C::checkpoints)
      .field("fLight", &C::fLight)
      .method("NextCheckpoint", &C::NextCheckpoint);
}

GameObject* CheckpointManager::current() const {
  if (currentCheckpoint < 0 || currentCheckpoint >= static_cast<int>(checkpoints.size()))
    return nullptr;
  return checkpoints[currentCheckpoint].get();
}

void CheckpointManager::hideAll() {
  for (Ref<GameObject>& c : checkpoints)
    if (c) c->setActive(false);
}

void CheckpointManager::Start() { startRoutine(begin()); }

Routine CheckpointManager::begin() {
  hideAll();
  // The ring to reach first shows from the start: a hidden ring can never be passed.
  if (GameObject* first = current()) first->setActive(true);
  co_await EndOfFrame{};  // the player's vehicle has woken by then
  GameObject* player = engine().findWithTag("Player");
  fLight = player ? player->getComponentInChildren<ParkFlashLight>(true) : nullptr;
  if (!fLight) co_return reportMissing("fLight");
  fLight->target = current();
  fLight->on = true;
}

void CheckpointManager::NextCheckpoint() {
  ++currentCheckpoint;
  hideAll();
  GameObject* next = current();
  if (!next) return;  // past the last: all stay hidden, the indicators keep their target
  next->setActive(true);
  if (fLight) fLight->target = next;
}

}  // namespace ws
