#pragma once
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

// Switches from the level's introductory camera to the vehicle camera `gecisSuresi`
// seconds after start.
class Kameragecisi : public Component {
  WS_TYPE(Kameragecisi, Component)
  Ref<GameObject> aracKamerasi;
  Ref<GameObject> araSahneKamerasi;
  float gecisSuresi = 1;
  float gecisZamani = 0;  // the time of the switch, set at start

  void Start() override;
  void Update() override;
  void GecisYap();
};

}  // namespace ws
