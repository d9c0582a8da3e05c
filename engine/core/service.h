#pragma once
#include "engine/core/system_order.h"

namespace ws {

// A per-engine singleton: the store, the physics world, the renderer's state, the mixer.
class Service {
 public:
  virtual ~Service() = default;
};

// A service that takes part in the frame loop, at its place in SystemOrder.
class System : public Service {
 public:
  virtual SystemOrder order() const = 0;
  virtual void beginFrame() {}             // step 1: sample input
  virtual void fixedStep(float /*dt*/) {}  // step 3, after FixedUpdate: simulate, then events
  virtual void afterUpdate() {}            // end of step 4: animation follows this frame's Update
  virtual void render() {}                 // step 7
  virtual void endFrame() {}               // after step 9
  virtual void sceneUnloading() {}         // before the objects of a scene are destroyed
  virtual void sceneLoaded() {}            // after a new scene has woken
  virtual void applicationPaused(bool /*paused*/) {}  // the app went to the background or back
};

}  // namespace ws
