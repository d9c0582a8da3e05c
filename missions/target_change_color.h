#pragma once
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace ws {

class Renderer;

// A target marker: green while a load tagged "Cargo" stands in it, blue when none does.
class targetChangeColor : public Component {
  WS_TYPE(targetChangeColor, Component)
  std::vector<Ref<Renderer>> _rend;
  Color baseColor{0, 0, 1, 1};
  Color finishColor{0, 1, 0, 1};

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void ChangeColor();
  // The most recently created marker.
  static targetChangeColor* Instance();

 private:
  void paint(const Color& color);
  std::vector<Ref<Collider>> inside_;  // the loads' colliders now in the marker
};

}  // namespace ws
