/*
 * Turns a mouse position into a ray and finds the nearest object along it. The camera's matrices
 * are inverted to place the pixel in the world, and the ray is then tried against the physics
 * world and the bounds of active renderers, with the shorter distance winning.
 */
#include "engine/editor/pick_ray.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace ws {

PickRay rayThroughPixel(const Camera& camera, const Vec2& pixel, const Vec2& windowSize) {
  // Normalised device coordinates inside the camera's viewport; the window's Y runs down.
  const Vec4& rect = camera.rect;
  // With a full viewport in an 800 by 600 window, pixel (400, 150) gives u = 0.5 and v = 0.75.
  const float u = (pixel.x / windowSize.x - rect.x) / rect.z;
  const float v = (1.0f - pixel.y / windowSize.y - rect.y) / rect.w;
  const Mat4 toWorld = glm::inverse(camera.projectionMatrix() * camera.worldToCameraMatrix());
  const auto unproject = [&](float depth) {
    const Vec4 p = toWorld * Vec4(u * 2 - 1, v * 2 - 1, depth, 1);
    return Vec3(p) / p.w;
  };
  // Depths -1 and 1 are the near and far planes in clip space; two points are needed to give the
  // direction.
  const Vec3 nearPoint = unproject(-1), farPoint = unproject(1);
  return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

std::optional<float> rayEntersBox(const PickRay& ray, const Vec3& lo, const Vec3& hi) {
  // Each axis narrows the stretch of the ray inside the box. Starting at 0 yields 0 for an origin
  // inside and rejects boxes behind, whose leave is negative.
  float enter = 0, leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float o = ray.origin[axis], d = ray.direction[axis];
    // Parallel to these two faces, the ray either stays between them or misses; dividing by d
    // would be meaningless.
    if (std::abs(d) < 1e-8f) {
      if (o < lo[axis] || o > hi[axis]) return std::nullopt;
      continue;
    }
    float a = (lo[axis] - o) / d, b = (hi[axis] - o) / d;
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    if (enter > leave) return std::nullopt;
  }
  return enter;
}

std::optional<Pick> pickAlongRay(Engine& engine, const PickRay& ray, float maxDistance) {
  std::optional<Pick> best;
  RaycastHit hit;
  if (Physics::raycast(engine, ray.origin, ray.direction, maxDistance, -1, hit) && hit.gameObject)
    best = Pick{hit.gameObject.get(), hit.point, hit.distance};
  // Render bounds too for objects that have colliders: while the game is paused the physics
  // world has not seen what was just placed or moved.
  for (GameObject* o : engine.scene().objectsInOrder()) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& c : o->components()) {
      const auto* renderer = dynamic_cast<const Renderer*>(c.get());
      if (!renderer || !renderer->isActiveAndEnabled()) continue;
      const Bounds b = renderer->bounds();
      const auto along = rayEntersBox(ray, b.min(), b.max());
      if (along && *along <= maxDistance && (!best || *along < best->distance))
        best = Pick{o, ray.origin + ray.direction * *along, *along};
    }
  }
  return best;
}

}  // namespace ws
