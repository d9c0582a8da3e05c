#pragma once
#include "missions/stage_sensor.h"

namespace ws {

// Waits for the tracked vehicle and shows the level-complete menu, on every entry.
class finish : public StageSensor {
  WS_TYPE(finish, StageSensor)
  Ref<GameObject> finishmenu;

 protected:
  std::string_view waitsFor() const override { return "paletli"; }
  void fire() override;
};

}  // namespace ws
