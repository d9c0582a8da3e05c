#include "engine/anim/animator_system.h"

#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/engine.h"

namespace ws {

void AnimatorSystem::afterUpdate() {
  const float dt = engine_.time().deltaTime;
  // Event receivers may destroy or disable animators later in the list.
  std::vector<Ref<Animator>> animators;
  for (Animator* a : engine_.findObjectsOfType<Animator>()) animators.emplace_back(a);
  for (const Ref<Animator>& a : animators)
    if (a && a->isActiveAndEnabled()) a->advance(dt);
}

}  // namespace ws
