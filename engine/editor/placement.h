#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/editor/pick_ray.h"

namespace ws {

class Engine;
class GameObject;

// X and Z to the nearest multiple of `step` (a step of 0 leaves them); the height stays.
Vec3 snapToGrid(const Vec3& position, float step);

// The height of the first thing under `position` that is not part of `moving`: what an object
// set down there stands on.
std::optional<float> groundBelow(Engine& engine, const Vec3& position, const GameObject* moving);

// Where the ray meets the level plane at `height`, or nullopt when it runs along or away.
std::optional<Vec3> rayOnLevel(const PickRay& ray, float height);

// The prefabs a level can place, named as a scene names them ("props/cone"), from the
// prefabs folder of `assetsDir`, in name order.
std::vector<std::string> placeablePrefabs(const std::string& assetsDir);

// The assets folder the loaded scenes resolve against, or "" without a scene loader.
std::string assetsDirOf(Engine& engine);

}  // namespace ws
