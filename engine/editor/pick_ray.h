#pragma once
#include <optional>

#include "engine/core/math.h"

namespace ws {

class Camera;
class Engine;
class GameObject;

struct PickRay {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};  // unit length
};

// The ray from `camera` through a pixel of a window of `windowSize` pixels, counted from the
// window's top left corner as the mouse reports it.
PickRay rayThroughPixel(const Camera& camera, const Vec2& pixel, const Vec2& windowSize);

// How far along the ray it enters the box (0 when it starts inside), or nullopt.
std::optional<float> rayEntersBox(const PickRay& ray, const Vec3& lo, const Vec3& hi);

struct Pick {
  GameObject* object = nullptr;
  Vec3 point{0, 0, 0};
  float distance = 0;
};

// The nearest object the ray meets within `maxDistance`: through the physics world's ray cast
// (solid colliders: a trigger zone around things would catch every click) and through the render
// bounds of what is drawn, so objects without colliders are found too.
std::optional<Pick> pickAlongRay(Engine& engine, const PickRay& ray, float maxDistance);

}  // namespace ws
