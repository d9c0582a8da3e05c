#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ws {

// The vehicle-physics package's chase camera: each late update it moves toward a point
// `distance` behind and `height` above its target, turned with the target's heading, looks
// down at about `pitch` degrees toward the target, and stays on the near side of any ground or wall
// between.
class ChaseCamera : public Component {
  WS_TYPE(ChaseCamera, Component)
  Ref<GameObject> target;
  float distance = 10;
  float height = 4;
  float pitch = 12;
  float lookAhead =
      0;  // along the target's heading to the point it frames: < 0 behind it, a trailer's middle
  float followSpeed = 4;  // how fast it closes on the point behind, per second
  float turnSpeed = 3;    // how fast its heading follows the target's, per second
  float groundClearance = 0.4f;
  std::string targetTag = "Player";  // without a target: the active object with this tag

  void Start() override;
  void LateUpdate() override;

 private:
  void place(float dt, bool snap);
  Vec3 aimAt(const Vec3& position, const Vec3& focus) const;
  bool findTarget(bool report);
  float yaw_ = 0;
};

}  // namespace ws
