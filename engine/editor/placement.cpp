/*
 * Helps put objects down in a level: snapping to a grid, finding the ground or a level plane, and
 * listing the prefabs on offer.
 */
#include "engine/editor/placement.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene_files.h"

namespace ws {

Vec3 snapToGrid(const Vec3& position, float step) {
  // Written this way, the test also turns away NaN. With a step of 0.5, 1.3 becomes 2.6 steps,
  // rounds to 3 and lands on 1.5.
  if (!(step > 0)) return position;
  return {std::round(position.x / step) * step, position.y, std::round(position.z / step) * step};
}

std::optional<float> groundBelow(Engine& engine, const Vec3& position, const GameObject* moving) {
  // From well above, so an object sunk into the ground still finds its top.
  constexpr float kAbove = 50;
  const Vec3 from = position + Vec3(0, kAbove, 0);
  // Starting 50 above with a length of 200, the cast reaches 150 below the position. The first hit
  // outside moving and its children is taken, so this relies on hits coming nearest first.
  for (const RaycastHit& hit : Physics::raycastAll(engine, from, {0, -1, 0}, kAbove * 4)) {
    const GameObject* o = hit.gameObject.get();
    bool own = false;
    for (const GameObject* p = o; p && moving && !own; p = p->parent()) own = p == moving;
    if (o && !own) return hit.point.y;
  }
  return std::nullopt;
}

std::optional<Vec3> rayOnLevel(const PickRay& ray, float height) {
  // A nearly level ray would divide by almost zero and meet the plane extremely far away, if at
  // all.
  if (std::abs(ray.direction.y) < 1e-6f) return std::nullopt;
  const float along = (height - ray.origin.y) / ray.direction.y;
  if (along < 0) return std::nullopt;
  return ray.origin + ray.direction * along;
}

std::vector<std::string> placeablePrefabs(const std::string& assetsDir) {
  namespace fs = std::filesystem;
  std::vector<std::string> out;
  const fs::path root = fs::path(assetsDir) / "prefabs";
  std::error_code ec;
  // The error_code forms do not throw on a missing folder; the loop just ends and the list is
  // empty.
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    fs::path name = fs::relative(it->path(), root, ec);
    out.push_back(name.replace_extension().generic_string());
  }
  // Directory iteration has no fixed order.
  std::sort(out.begin(), out.end());
  return out;
}

std::string assetsDirOf(Engine& engine) {
  const SceneFiles* files = engine.find<SceneFiles>();
  return files ? files->assetsDir() : std::string();
}

}  // namespace ws
