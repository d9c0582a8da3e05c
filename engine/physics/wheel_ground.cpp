#include "engine/physics/wheel_ground.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/physics_internal.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/terrain_shape.h"
#include "engine/physics/wheel_collider.h"

namespace ws {

namespace {

constexpr float kWallFacing = 0.34f;  // the ball ignores surfaces steeper than 70 degrees
// The ray's hit stands when the ball would stop no more than this much sooner.
constexpr float kRayStands = 1e-3f;

// What the ball may touch on its way down: the objects whose bounds meet its path.
struct Nearby : btBroadphaseAabbCallback {
  Nearby(const btCollisionObject* skip, int mask) : skip(skip), mask(mask) {}
  bool process(const btBroadphaseProxy* proxy) override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o == skip || !o->getUserPointer()) return true;
    Collider* whole = colliderOf(o, -1);
    if (whole && !passes(*whole, mask, false)) return true;
    if (count < kMost) objects[count] = o;
    return ++count <= kMost;
  }
  static constexpr int kMost = 4;
  const btCollisionObject* skip;
  int mask;
  int count = 0;
  const btCollisionObject* objects[kMost] = {};
};

// Whether any part of `object` may lie inside the box: a compound's bounds are often far
// wider than its parts (a trailer's beside a truck's wheel).
bool reaches(const btCollisionObject& object, const btVector3& lo, const btVector3& hi) {
  const btCollisionShape* shape = object.getCollisionShape();
  if (!shape->isCompound()) return true;
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  for (int i = 0; i < compound->getNumChildShapes(); ++i) {
    btVector3 childLo, childHi;
    compound->getChildShape(i)->getAabb(object.getWorldTransform() * compound->getChildTransform(i),
                                        childLo, childHi);
    if (TestAabbAgainstAabb2(lo, hi, childLo, childHi)) return true;
  }
  return false;
}

// The earliest root of a s^2 + b s + c = 0 that is at least zero, or a huge number.
float firstRoot(float a, float b, float c) {
  const float disc = b * b - 4 * a * c;
  if (a <= 1e-12f || disc < 0) return 1e30f;
  const float s = (-b - std::sqrt(disc)) / (2 * a);
  return s >= 0 ? s : 1e30f;
}

// The ball, centre from `start` along `dir` for up to `length`, met against triangles in
// closed form: each face's inside, its edges and its corners.
struct Ball {
  btVector3 start, dir, up;
  float radius, length;
  float margin = 0;  // the shape's rounding at its edges
  float first = 1e30f;
  bool onFace = false;  // the first touch is inside a face that faces up enough
  bool rough = false;   // the ball starts inside the shape
  btVector3 point, normal;
  // The ray down the wheel's axis from its mount (one radius below the ball's start).
  float rayLength = 0, ray = 1e30f;
  btVector3 rayNormal;

  void meet(float s, bool face, const btVector3& q, const btVector3& n) {
    if (s >= first) return;
    first = s;
    onFace = face;
    point = q;
    normal = n;
  }

  void edge(const btVector3& a, const btVector3& b) {
    const btVector3 e = b - a;
    const float ee = e.length2();
    if (ee < 1e-12f) return;
    const btVector3 d = start - a;
    const btVector3 dp = d - e * (d.dot(e) / ee), up = dir - e * (dir.dot(e) / ee);
    const float s = firstRoot(up.length2(), 2 * dp.dot(up), dp.length2() - radius * radius);
    if (s > length) return;
    const float t = (start + dir * s - a).dot(e) / ee;
    if (t < 0 || t > 1) return;
    const btVector3 q = a + e * t;
    meet(s, false, q, (start + dir * s - q).normalized());
  }

  void corner(const btVector3& v) {
    const btVector3 m = start - v;
    const float s = firstRoot(1, 2 * dir.dot(m), m.length2() - radius * radius);
    if (s <= length) meet(s, false, v, (start + dir * s - v).normalized());
  }

  // A flat convex face of `count` corners in order.
  void face(const btVector3* corners, int count) {
    btVector3 n = (corners[1] - corners[0]).cross(corners[2] - corners[0]);
    const float area = n.length();
    if (area < 1e-9f) return;
    n /= area;
    const btVector3& a = corners[0];
    if (n.dot(start - a) < 0) n = -n;  // faces the ball
    const float gap = n.dot(start - a), approach = -n.dot(dir);
    auto inside = [&](const btVector3& q, float by) {
      for (int i = 0; i < count; ++i) {
        const btVector3& p = corners[i];
        btVector3 inward = n.cross(corners[(i + 1) % count] - p);
        if (inward.dot(corners[(i + 2) % count] - p) < 0) inward = -inward;
        if (inward.dot(q - p) < by * inward.length()) return false;
      }
      return true;
    };
    if (gap < radius && inside(start - n * gap, 0)) rough = true;
    // The ray: where the wheel's axis meets this face.
    const btVector3 mount = start - up * radius;
    const float across = n.dot(dir);
    if (across < -1e-6f) {
      const float t = n.dot(a - mount) / across;
      if (t >= 0 && t <= rayLength && t < ray && inside(mount + dir * t, 0)) {
        ray = t;
        rayNormal = n;
      }
    }
    // A ball that never comes within its radius of the plane, or meets the plane only after
    // its first touch elsewhere, cannot touch this face sooner.
    if (gap >= radius && (approach <= 1e-6f || (gap - radius) / approach >= first)) return;
    if (approach > 1e-6f && gap >= radius) {
      const float s = (gap - radius) / approach;
      const btVector3 q = start + dir * s - n * radius;
      if (s <= length && inside(q, 0)) {
        // Near a rounded edge the shape is not the flat face any more.
        const bool flat = n.dot(up) >= kWallFacing && inside(q, margin);
        meet(s, flat, q, n);
        return;  // a face met inside comes before its own edges
      }
    }
    for (int i = 0; i < count; ++i) {
      edge(corners[i], corners[(i + 1) % count]);
      corner(corners[i]);
    }
  }
};

// A concave shape's triangles near the ball, met nearest plane first, so that most of them
// are passed over once the face under the wheel is found.
struct Triangles : btTriangleCallback {
  Triangles(Ball& ball, const btTransform& toWorld, const btVector3& lo, const btVector3& hi)
      : ball(ball), toWorld(toWorld), lo(lo), hi(hi) {
    found.reserve(8);
  }
  void processTriangle(btVector3* t, int, int) override {
    // A terrain hands over a ring of cells around the box as well.
    btVector3 triLo = t[0], triHi = t[0];
    for (int i = 1; i < 3; ++i) {
      triLo.setMin(t[i]);
      triHi.setMax(t[i]);
    }
    if (!TestAabbAgainstAabb2(lo, hi, triLo, triHi)) return;
    Near& n = found.emplace_back();
    for (int i = 0; i < 3; ++i) n.corners[i] = toWorld(t[i]);
    btVector3 normal = (n.corners[1] - n.corners[0]).cross(n.corners[2] - n.corners[0]);
    const float gap = std::abs(normal.dot(ball.start - n.corners[0]));
    n.plane = -gap / std::max(normal.length(), 1e-12f);  // the farther the plane, the later
  }
  void meet() {
    std::sort(found.begin(), found.end(),
              [](const Near& a, const Near& b) { return a.plane > b.plane; });
    for (const Near& n : found) ball.face(n.corners, 3);
  }
  struct Near {
    btVector3 corners[3];
    float plane;
  };
  Ball& ball;
  const btTransform& toWorld;
  btVector3 lo, hi;  // local to the shape
  std::vector<Near> found;
};

// The faces of `object` near the ball: a box's, or a terrain's or mesh's triangles.
bool facesOf(const btCollisionObject& object, const btVector3& lo, const btVector3& hi,
             Ball& ball) {
  const btCollisionShape* shape = object.getCollisionShape();
  const btTransform& t = object.getWorldTransform();
  if (shape->isConcave()) {
    btVector3 localLo, localHi;
    btTransformAabb(lo, hi, 0, t.inverse(), localLo, localHi);
    Triangles faces(ball, t, localLo, localHi);
    if (!terrainTrianglesIn(*shape, localLo, localHi, faces))
      static_cast<const btConcaveShape*>(shape)->processAllTriangles(&faces, localLo, localHi);
    faces.meet();
    return true;
  }
  if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
    ball.margin = shape->getMargin();
    const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    // The faces turned from the ball are left out.
    for (int axis = 0; axis < 3; ++axis)
      for (float side : {-1.0f, 1.0f}) {
        btVector3 n(0, 0, 0);
        n[axis] = side;
        if ((t.getBasis() * n).dot(ball.up) <= 0) continue;
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        btVector3 corners[4];
        for (int k = 0; k < 4; ++k) {
          btVector3 p;
          p[axis] = side * h[axis];
          p[u] = (k == 1 || k == 2 ? 1 : -1) * h[u];
          p[v] = (k >= 2 ? 1 : -1) * h[v];
          corners[k] = t(p);
        }
        ball.face(corners, 4);
      }
    return true;
  }
  return false;
}

// The hit of a ray on `object`'s collider at distance `t` from `origin` along `dir`.
RaycastHit hitOn(const btCollisionObject& object, const Vec3& origin, const Vec3& dir, float t,
                 const btVector3& normal) {
  RaycastHit hit;
  hit.distance = t;
  hit.point = origin + dir * t;
  hit.normal = glm::normalize(fromBt(normal));
  Collider* c = colliderOf(&object, -1);
  hit.collider = c;
  // Synced this step: a collider under a body in the world is part of that body's object.
  const auto* tag = static_cast<const ObjectTag*>(object.getUserPointer());
  hit.rigidbody = tag->body                 ? tag->body->body
                  : c->record()->standalone ? c->attachedRigidbody()
                                            : nullptr;
  hit.gameObject = &c->gameObject();
  return hit;
}

}  // namespace

GroundProbe groundUnder(Engine& engine, const Vec3& mount, const Vec3& up, float travel,
                        float radius, int mask, const RigidBody& body, RaycastHit& hit) {
  // The ball's path, and what lies near it.
  const btVector3 u = toBt(up);
  const btVector3 top = toBt(mount) + u * radius, bottom = toBt(mount) - u * travel;
  const btVector3 pad(radius, radius, radius);
  btVector3 aabbLo = top, aabbHi = top;
  aabbLo.setMin(bottom);
  aabbHi.setMax(bottom);
  aabbLo -= pad;
  aabbHi += pad;
  const btRigidBody* own = body.record() ? body.record()->rigid : nullptr;
  Nearby nearby(own, mask);
  nativeWorld(engine)->getBroadphase()->aabbTest(aabbLo, aabbHi, nearby);
  // One object of one collider under the wheel, and no part of any other near: its faces
  // answer both the ray and the ball in closed form.
  const btCollisionObject* ground = nullptr;
  bool alone = nearby.count <= Nearby::kMost;
  for (int i = 0; alone && i < std::min(nearby.count, Nearby::kMost); ++i) {
    const btCollisionObject* o = nearby.objects[i];
    if (!reaches(*o, aabbLo, aabbHi)) continue;
    alone = !ground && colliderOf(o, -1);
    ground = o;
  }
  if (!ground && alone) return GroundProbe::None;  // nothing within the wheel's reach
  Ball ball{top, -u, u, radius, travel + radius};
  ball.rayLength = travel + radius;
  if (alone && facesOf(*ground, aabbLo, aabbHi, ball) && !ball.rough &&
      (ball.onFace || ball.first > ball.length)) {
    // The whole wheel over one smooth face, or nothing the ball would meet: the ray's hit
    // stands, or the ball's stop on that face where it comes sooner.
    const bool rayHits = ball.ray <= ball.rayLength;
    if (!rayHits && !ball.onFace) return GroundProbe::None;
    if (rayHits) hit = hitOn(*ground, mount, -up, ball.ray, ball.rayNormal);
    if (ball.onFace && (!rayHits || ball.first < hit.distance - kRayStands)) {
      if (!rayHits) hit = hitOn(*ground, mount, -up, ball.first, ball.normal);
      hit.distance = ball.first;
      hit.point = fromBt(ball.point);
      hit.normal = fromBt(ball.normal);
    }
    return GroundProbe::Ray;
  }
  const bool ray = castRay(engine, mount, -up, travel + radius, mask, false, &body, hit);
  RaycastHit swept;
  if (!castBall(engine, radius, mount + up * radius, mount - up * travel, up, kWallFacing, mask,
                &body, swept))
    return ray ? GroundProbe::Sweep : GroundProbe::None;
  // The ball's centre starts one radius above the mount, so how far it went is a ray's
  // distance from the mount to the bottom of the wheel.
  if (!ray || swept.distance < hit.distance - kRayStands) hit = swept;
  return GroundProbe::Sweep;
}

}  // namespace ws
