#pragma once
#include "engine/physics/collider.h"

namespace ws {

// A walking capsule moved by code: Move sweeps it through the world and slides along what
// it meets, climbing steps up to stepOffset and slopes up to slopeLimit degrees.
class CharacterController : public Collider {
  WS_TYPE(CharacterController, Collider)
  Vec3 center{0, 0, 0};
  float radius = 0.5f;
  float height = 2.0f;
  float slopeLimit = 45;
  float stepOffset = 0.3f;
  float skinWidth = 0.08f;

  ShapeDesc shape() const override;

  // Moves by `motion` (world units); returns the collision flags (1 sides, 2 above, 4 below).
  int Move(const Vec3& motion);
  // Walks at `speed` (units per second, its Y ignored) with gravity; true when grounded.
  bool SimpleMove(const Vec3& speed);
  // Leaves the ground upward at `speed` (units per second) when grounded; SimpleMove's
  // gravity brings it down. False in the air.
  bool Jump(float speed);
  bool isGrounded() const { return grounded_; }
  Vec3 velocity() const { return velocity_; }

 private:
  bool grounded_ = false;
  float fallSpeed_ = 0;
  Vec3 velocity_{0, 0, 0};
};

}  // namespace ws
