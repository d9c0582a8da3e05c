#include "engine/physics/mesh_collider.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/render/mesh_renderer.h"

namespace ws {

WS_REFLECT(MeshCollider, t) {
  t.property("mesh", &MeshCollider::mesh, &MeshCollider::setMesh)
      .field("convex", &MeshCollider::convex);
}

namespace {

// Distinct vertex positions of a built-in mesh; the hull builder needs no duplicates.
const std::vector<Vec3>& hullPoints(PrimitiveMesh mesh) {
  static std::array<std::vector<Vec3>, 6> cache;
  auto& points = cache[static_cast<std::size_t>(mesh)];
  if (points.empty()) {
    for (const Vertex& v : primitiveMeshData(mesh).vertices) {
      bool seen = false;
      for (const Vec3& p : points)
        seen = seen || glm::all(glm::lessThan(glm::abs(p - v.position), Vec3(1e-5f)));
      if (!seen) points.push_back(v.position);
    }
  }
  return points;
}

}  // namespace

void MeshCollider::setMesh(PrimitiveMesh mesh) {
  mesh_ = mesh;
  meshSet_ = true;
}

void MeshCollider::Awake() {
  if (meshSet_) return;
  if (auto* renderer = getComponent<MeshRenderer>()) mesh_ = renderer->mesh;
}

ShapeDesc MeshCollider::shape() const {
  ShapeDesc d;
  d.kind = ShapeDesc::Kind::Hull;
  d.points = &hullPoints(mesh_);
  d.meshKey = wsEnumNames(static_cast<const PrimitiveMesh*>(nullptr))[static_cast<int>(mesh_)];
  return d;
}

}  // namespace ws
