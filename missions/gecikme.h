#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace ws {

// Shortly after the level starts, places `Vehicle` at a spawn point picked at random and
// `araba` beside it, 5 units toward negative world X.
class gecikme : public Component {
  WS_TYPE(gecikme, Component)
  std::vector<Ref<GameObject>> Spawnyerler;  // spawn points: a position and a rotation each
  Ref<GameObject> Vehicle;
  Ref<GameObject> araba;

  void Start() override;

 private:
  Routine place(int index);
};

}  // namespace ws
