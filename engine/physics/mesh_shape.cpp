/*
 * Builds Bullet shapes from a collider record: points are moved by the centre, then scaled, and
 * copied, so the description's pointers are needed only during the call. The triangle builder
 * falls back to a hull when no usable triangle remains. The caller owns the returned shape.
 */
#include "engine/physics/mesh_shape.h"

#include <btBulletDynamicsCommon.h>

#include <memory>

#include "engine/physics/physics_internal.h"

namespace ws {
namespace {

// Bullet's triangle mesh shape only points at its triangles; this one keeps them.
struct TriangleStore {
  std::unique_ptr<btTriangleMesh> triangles;
};

// TriangleStore must stay the first base: it is built before Bullet's constructor reads the
// triangles and destroyed after that shape.
class OwnedTriangleMeshShape : private TriangleStore, public btBvhTriangleMeshShape {
 public:
  explicit OwnedTriangleMeshShape(std::unique_ptr<btTriangleMesh> mesh)
      : TriangleStore{std::move(mesh)}, btBvhTriangleMeshShape(triangles.get(), true) {}
};

}  // namespace

btCollisionShape* buildHullShape(const ColliderRecord& r) {
  const ShapeDesc& d = r.desc;
  auto* hull = new btConvexHullShape();
  if (d.points)
    for (const Vec3& p : *d.points) hull->addPoint(toBt((p + d.center) * r.scale), false);
  // Done once here, since addPoint was told not to update the bounds each time.
  hull->recalcLocalAabb();
  hull->setMargin(0.01f);
  return hull;
}

btCollisionShape* buildTriangleMeshShape(const ColliderRecord& r) {
  const ShapeDesc& d = r.desc;
  if (!d.points || !d.triangles || d.triangles->size() < 3) return buildHullShape(r);
  const std::vector<Vec3>& points = *d.points;
  auto mesh = std::make_unique<btTriangleMesh>(true, false);
  const std::vector<uint32_t>& t = *d.triangles;
  auto corner = [&](uint32_t i) { return toBt((points[i] + d.center) * r.scale); };
  // Eight indices make two triangles; the two left over are ignored.
  for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
    if (t[i] >= points.size() || t[i + 1] >= points.size() || t[i + 2] >= points.size()) continue;
    mesh->addTriangle(corner(t[i]), corner(t[i + 1]), corner(t[i + 2]), true);
  }
  if (mesh->getNumTriangles() == 0) return buildHullShape(r);
  auto* shape = new OwnedTriangleMeshShape(std::move(mesh));
  shape->setMargin(0.01f);
  return shape;
}

}  // namespace ws
