#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/service.h"

namespace ws {

class Engine;
class RigidBody;

// The net under every level. A dynamic body that falls below the world is reported once and
// its vehicle (the topmost body above it, with every body under that) is put back on the last
// pose where it stood upright on something, its speed taken away. Below the world is under
// the scene's "killDepth" setting (a height in metres), else 50 m under its lowest collider;
// a scene without colliders has no world to leave.
class WorldFloor : public System {
 public:
  static constexpr float kDefaultDepth = 50;  // metres under the lowest collider
  static constexpr double kSafeEvery = 0.5;   // seconds between looks at each vehicle
  static constexpr double kFloorEvery = 1.0;  // seconds between looks at the colliders

  explicit WorldFloor(Engine& engine);
  SystemOrder order() const override { return SystemOrder::Physics; }
  void fixedStep(float dt) override;
  void sceneLoaded() override;
  void sceneUnloading() override;

  // The height below which a body has left the world; false when there is none.
  bool floor(float& height);
  std::size_t putBack() const { return putBack_; }  // vehicles put back since the start

 private:
  struct Pose {
    Ref<RigidBody> body;
    Vec3 position;
    Quat rotation;
  };
  struct Vehicle {
    std::vector<Pose> safe;  // the chassis first, then the bodies under it
    double lookedAt = -1e30;
  };

  RigidBody* chassisOf(RigidBody& body) const;
  bool standing(RigidBody& chassis) const;
  void remember(RigidBody& chassis, Vehicle& vehicle);
  void putBack(RigidBody& chassis, Vehicle& vehicle, float height);

  Engine& engine_;
  std::unordered_map<int, Vehicle> vehicles_;  // by the chassis' instance id
  std::unordered_map<int, bool> isChassis_;    // by body id, as of treeSeen_
  uint64_t treeSeen_ = ~uint64_t(0);
  bool hasFloor_ = false;
  float floor_ = 0;
  double floorAt_ = -1e30;
  std::size_t putBack_ = 0;
};

}  // namespace ws
