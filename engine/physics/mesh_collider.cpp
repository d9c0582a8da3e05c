/*
 * Turns a mesh into the points, indices and key of a ShapeDesc. Awake adopts the mesh the object
 * shows when none was chosen, then shape() asks usesTriangles whether to hand out all vertices or
 * the distinct ones for a hull. The point lists live in caches, one static entry per built-in mesh
 * and one per collider for a mesh asset, so the description borrows pointers and must not outlive
 * them.
 */
#include "engine/physics/mesh_collider.h"

#include <array>
#include <cmath>
#include <unordered_set>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/geometry/shown_mesh.h"
#include "engine/physics/rigid_body.h"

namespace ws {

WS_REFLECT(MeshCollider, t) {
  // Goes through setMesh, so a value written by reflection also marks the mesh as chosen and Awake
  // leaves it alone.
  t.property("mesh", &MeshCollider::mesh, &MeshCollider::setMesh)
      .field("sharedMesh", &MeshCollider::sharedMesh)
      .field("convex", &MeshCollider::convex);
}

namespace {

// Distinct positions, to 0.01 mm: the hull builder needs no duplicates.
std::vector<Vec3> distinctPoints(const std::vector<Vertex>& vertices) {
  struct Key {
    long long x, y, z;
    bool operator==(const Key&) const = default;
  };
  struct Hash {
    std::size_t operator()(const Key& k) const {
      return std::hash<long long>()(k.x * 73856093LL ^ k.y * 19349663LL ^ k.z * 83492791LL);
    }
  };
  std::unordered_set<Key, Hash> seen;
  std::vector<Vec3> points;
  for (const Vertex& v : vertices) {
    // An x of 0.500001 and one of 0.500004 both round to 50000 and count as the same; the first
    // point met is kept, unrounded.
    const Vec3 q = glm::round(v.position * 1e5f);
    if (seen.insert({static_cast<long long>(q.x), static_cast<long long>(q.y),
                     static_cast<long long>(q.z)})
            .second)
      points.push_back(v.position);
  }
  return points;
}

struct PrimitivePoints {
  std::vector<Vec3> hull, vertices;
};

const PrimitivePoints& primitivePoints(PrimitiveMesh mesh) {
  static std::array<PrimitivePoints, 6> cache;
  auto& points = cache[static_cast<std::size_t>(mesh) % cache.size()];
  if (points.hull.empty()) {
    const MeshData& data = primitiveMeshData(mesh);
    points.hull = distinctPoints(data.vertices);
    // Duplicates stay in this list, because the triangle indices refer to vertices by their
    // original position.
    for (const Vertex& v : data.vertices) points.vertices.push_back(v.position);
  }
  return points;
}

}  // namespace

void MeshCollider::setMesh(PrimitiveMesh mesh) {
  mesh_ = mesh;
  meshSet_ = true;
}

void MeshCollider::Awake() {
  if (meshSet_ || sharedMesh) return;
  const ShownMesh* shown = nullptr;
  for (Component* c : gameObject().getComponents<Component>())
    if ((shown = dynamic_cast<const ShownMesh*>(c))) break;
  // With nothing shown, mesh_ keeps its default, the box.
  if (!shown) return;
  if (auto asset = shown->shownAsset())
    sharedMesh = std::move(asset);
  else
    mesh_ = shown->shownPrimitive();
}

bool MeshCollider::usesTriangles() const {
  if (convex) return false;
  // Any attached body means a hull; whether it is kinematic is not asked.
  const RigidBody* body = attachedRigidbody();
  return !body;
}

const MeshCollider::AssetPoints& MeshCollider::assetPoints() const {
  AssetPoints& p = assetPoints_;
  // Needs sharedMesh to be set. Comparing the version as well catches an asset edited in place,
  // whose pointer stays the same.
  if (p.mesh != sharedMesh.get() || p.version != sharedMesh->version()) {
    p.mesh = sharedMesh.get();
    p.version = sharedMesh->version();
    p.hull = distinctPoints(sharedMesh->data.vertices);
    p.vertices.clear();
    for (const Vertex& v : sharedMesh->data.vertices) p.vertices.push_back(v.position);
  }
  return p;
}

ShapeDesc MeshCollider::shape() const {
  ShapeDesc d;
  const bool triangles = usesTriangles();
  if (!convex && !triangles)
    engine().log().once(
        "mesh-collider-hull:" + gameObject().path(),
        gameObject().path() + "#MeshCollider: a moving body carries a convex hull, not triangles");
  d.kind = triangles ? ShapeDesc::Kind::TriangleMesh : ShapeDesc::Kind::Hull;
  if (sharedMesh) {
    const AssetPoints& p = assetPoints();
    d.points = triangles ? &p.vertices : &p.hull;
    d.triangles = &sharedMesh->data.indices;
    // Instance 12 at version 3 gives "asset 12 v3", so a new version gets a new key.
    d.meshKey = "asset " + std::to_string(sharedMesh->instanceId()) + " v" +
                std::to_string(sharedMesh->version());
  } else {
    const PrimitivePoints& p = primitivePoints(mesh_);
    d.points = triangles ? &p.vertices : &p.hull;
    d.triangles = &primitiveMeshData(mesh_).indices;
    d.meshKey = wsEnumNames(static_cast<const PrimitiveMesh*>(nullptr))[static_cast<int>(mesh_)];
  }
  return d;
}

}  // namespace ws
