#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace ws {

class ParkFlashLight;

// Leads the player through the checkpoint rings in order: one ring shows at a time, and the
// player vehicle's indicators blink toward it.
class CheckpointManager : public Component {
  WS_TYPE(CheckpointManager, Component)
  int currentCheckpoint = 0;
  std::vector<Ref<GameObject>> checkpoints;
  Ref<ParkFlashLight> fLight;

  void Start() override;
  // The ring just passed: on to the next one.
  void NextCheckpoint();
  // The checkpoint to reach next, none once all are passed.
  GameObject* current() const;

 private:
  Routine begin();
  void hideAll();
};

}  // namespace ws
