#pragma once
// Shared by the physics module's own .cpp files only.
#include <btBulletDynamicsCommon.h>

namespace ws {

// Layers, and two rules: something must move, and parts of one body never meet.
struct LayerFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

}  // namespace ws
