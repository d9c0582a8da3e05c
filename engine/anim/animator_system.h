#pragma once
#include "engine/core/service.h"

namespace ws {

class Engine;

// Advances every enabled Animator of an active object once per frame, after Update, so the
// pose follows the parameters that this frame's Update wrote.
class AnimatorSystem : public System {
 public:
  explicit AnimatorSystem(Engine& engine) : engine_(engine) {}
  SystemOrder order() const override { return SystemOrder::Animation; }
  void afterUpdate() override;

 private:
  Engine& engine_;
};

}  // namespace ws
