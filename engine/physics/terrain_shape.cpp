#include "engine/physics/terrain_shape.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/geometry/terrain.h"
#include "engine/physics/physics_internal.h"

namespace ws {

namespace {

// Heights in the buffer are the terrain's own 0..1; the scaling along Y is size.y. The bounds
// stay centred where they started and only ever widen, so the shape never moves under the
// bodies resting on it.
class TerrainShape : public btHeightfieldTerrainShape {
 public:
  TerrainShape(const HeightField& field, std::vector<float>&& heights, float center, float half)
      : btHeightfieldTerrainShape(field.resolution(), field.resolution(), heights.data(),
                                  center - half, center + half, 1, true),
        heights_(std::move(heights)),
        seen_(field.version()),
        center_(center),
        half_(half) {}

  // The triangles of the cells that meet lo..hi (local to the shape), as processAllTriangles
  // cuts them but without the ring of cells it adds around the box. False where this shape
  // is cut in a way not followed here.
  bool trianglesIn(btTriangleCallback& callback, const btVector3& lo, const btVector3& hi) const {
    if (m_upAxis != 1 || m_useDiamondSubdivision || m_useZigzagSubdivision) return false;
    const btVector3& s = m_localScaling;
    auto first = [](float at, float half) { return static_cast<int>(std::floor(at + half)); };
    auto last = [](float at, float half) { return static_cast<int>(std::ceil(at + half)); };
    const int x0 = std::max(0, first(lo.x() / s.x(), m_width * 0.5f));
    const int x1 = std::min(m_heightStickWidth - 1, last(hi.x() / s.x(), m_width * 0.5f));
    const int z0 = std::max(0, first(lo.z() / s.z(), m_length * 0.5f));
    const int z1 = std::min(m_heightStickLength - 1, last(hi.z() / s.z(), m_length * 0.5f));
    btVector3 v[3];
    for (int z = z0; z < z1; ++z)
      for (int x = x0; x < x1; ++x) {
        getVertex(x, z, v[0]);
        if (m_flipQuadEdges) {
          getVertex(x, z + 1, v[1]);
          getVertex(x + 1, z + 1, v[2]);
          callback.processTriangle(v, 2 * x, z);
          getVertex(x, z, v[0]);
          getVertex(x + 1, z + 1, v[1]);
          getVertex(x + 1, z, v[2]);
          callback.processTriangle(v, 2 * x + 1, z);
        } else {
          getVertex(x, z + 1, v[1]);
          getVertex(x + 1, z, v[2]);
          callback.processTriangle(v, 2 * x, z);
          getVertex(x + 1, z, v[0]);
          getVertex(x, z + 1, v[1]);
          getVertex(x + 1, z + 1, v[2]);
          callback.processTriangle(v, 2 * x + 1, z);
        }
      }
    return true;
  }

  float center() const { return center_; }
  float half() const { return half_; }
  uint64_t seen() const { return seen_; }
  void see(uint64_t version) { seen_ = version; }

  void copy(const HeightField& field, const GridRect& rect) {
    for (int z = rect.z0; z < rect.z1; ++z)
      std::copy_n(field.row(z) + rect.x0, rect.width(), heights_.data() + field.index(rect.x0, z));
  }

  // True when the bounds had to grow to hold [lowest, highest].
  bool hold(float lowest, float highest) {
    if (lowest >= center_ - half_ && highest <= center_ + half_) return false;
    // Some headroom, so that a dig going on frame after frame does not widen every frame.
    const float needed = std::max(center_ - lowest, highest - center_) * 1.25f;
    half_ = std::min(needed, std::max(center_, 1.0f - center_));
    m_minHeight = center_ - half_;
    m_maxHeight = center_ + half_;
    m_localAabbMin.setY(m_minHeight);
    m_localAabbMax.setY(m_maxHeight);
    return true;
  }

 private:
  std::vector<float> heights_;
  uint64_t seen_;
  float center_, half_;
};

TerrainShape& shapeOf(const ColliderRecord& r) { return *static_cast<TerrainShape*>(r.shape); }

btVector3 scalingFor(const Terrain& t) {
  const Vec2 cell = t.cellSize();
  return btVector3(cell.x, std::max(t.size.y, 1e-4f), cell.y);
}

// Wakes every body whose box meets `lo`..`hi`: the ground moved under it.
struct Waker : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (!object->isStaticOrKinematicObject()) object->activate(true);
    return true;
  }
};

}  // namespace

btCollisionShape* buildTerrainShape(const ColliderRecord& r) {
  const Terrain& t = *r.desc.terrain;
  const HeightField& field = t.field();
  std::vector<float> heights(field.data(), field.data() + field.index(0, field.resolution()));
  const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
  const float center = (*lo + *hi) * 0.5f;
  const float half = std::max((*hi - *lo) * 0.5f, 1e-4f);
  auto* shape = new TerrainShape(field, std::move(heights), center, half);
  shape->setLocalScaling(scalingFor(t));
  return shape;
}

bool terrainTrianglesIn(const btCollisionShape& shape, const btVector3& lo, const btVector3& hi,
                        btTriangleCallback& callback) {
  const auto* terrain = dynamic_cast<const TerrainShape*>(&shape);
  return terrain && terrain->trianglesIn(callback, lo, hi);
}

Vec3 terrainShapeCenter(const ColliderRecord& r) {
  const Terrain& t = *r.desc.terrain;
  const float y = r.shape ? shapeOf(r).center() * t.size.y : t.size.y * 0.5f;
  return t.transform().position() + Vec3(t.size.x * 0.5f, y, t.size.z * 0.5f);
}

void followTerrain(ColliderRecord& r, btDiscreteDynamicsWorld& world) {
  if (!r.shape || !r.desc.terrain) return;
  const Terrain& t = *r.desc.terrain;
  const HeightField& field = t.field();
  // A new grid size is a new shape, built at the next sync.
  if (field.layoutVersion() != r.desc.terrainLayout) return;
  TerrainShape& shape = shapeOf(r);
  if (shape.seen() == field.version()) return;
  const GridRect changed = field.changedSince(shape.seen());
  shape.see(field.version());
  if (changed.empty()) return;
  shape.copy(field, changed);

  bool moved = shape.hold(field.lowest(), field.highest());
  const btVector3 scaling = scalingFor(t);
  if (scaling != shape.getLocalScaling()) {
    shape.setLocalScaling(scaling);
    moved = true;
  }
  if (moved && r.object) {
    r.localPosition = terrainShapeCenter(r);
    r.object->setWorldTransform(toBt(r.localPosition, identityQuat()));
    world.updateSingleAabb(r.object);
  }

  const Vec2 cell = t.cellSize();
  const Vec3 origin = t.transform().position();
  const float bottom = (shape.center() - shape.half()) * t.size.y;
  const float top = (shape.center() + shape.half()) * t.size.y;
  const btVector3 lo =
      toBt(origin + Vec3((changed.x0 - 1) * cell.x, bottom - 0.1f, (changed.z0 - 1) * cell.y));
  const btVector3 hi = toBt(origin + Vec3(changed.x1 * cell.x, top + 0.1f, changed.z1 * cell.y));
  Waker waker;
  world.getBroadphase()->aabbTest(lo, hi, waker);
}

}  // namespace ws
