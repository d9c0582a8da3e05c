/*
 * Builds triangle meshes from polygons and hangs them on a tree of nodes. Flat faces go through
 * one routine that gives each its own vertices and picks the winding from an outward direction,
 * while round walls carry radial normals and test their winding themselves. Shape transforms edit
 * the vertices in place, so their order matters. Materials are registered on the model first, and
 * the index returned decides which shapes on a node merge. Rams are laid out in model space and
 * converted through the parents' matrices, so those parents need their final pose beforehand.
 */
#include "shape_kit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace modelgen {
namespace {

constexpr float kPi = 3.14159265358979f;

// Appends a flat convex polygon facing `outward` (the winding is chosen to match it).
void addFace(Shape& s, const std::vector<Vec3>& corners, Vec3 outward) {
  if (corners.size() < 3) return;
  Vec3 n = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
  // The first three corners may lie on one line, so later corners are tried against the same first
  // edge. Corners 0 and 1 must differ: if they coincide, every product is zero and the face is
  // dropped below.
  for (std::size_t i = 3; glm::dot(n, n) < 1e-12f && i < corners.size(); ++i)
    n = glm::cross(corners[1] - corners[0], corners[i] - corners[0]);
  if (glm::dot(n, n) < 1e-12f) return;
  const bool flip = glm::dot(n, outward) < 0;
  n = glm::normalize(flip ? -n : n);
  // Texture coordinates: the face's own plane, one unit a metre.
  const Vec3 u =
      glm::normalize(std::abs(n.y) > 0.9f ? Vec3(1, 0, 0) : glm::cross(Vec3(0, 1, 0), n));
  // On a wall u runs level and v upward. Near-vertical normals take X for u, since their product
  // with Y shrinks towards zero. The coordinates are fixed here, so moving the shape later does
  // not slide its texture.
  const Vec3 v = glm::cross(n, u);
  const auto base = static_cast<uint32_t>(s.vertices.size());
  for (const Vec3& c : corners) s.vertices.push_back({c, n, Vec2(glm::dot(c, u), glm::dot(c, v))});
  // A fan from the first corner, which covers the polygon only if it is convex. Four corners give
  // (0,1,2) and (0,2,3), or (0,2,1) and (0,3,2) when flipped.
  for (uint32_t i = 1; i + 1 < corners.size(); ++i) {
    if (flip)
      s.indices.insert(s.indices.end(), {base, base + i + 1, base + i});
    else
      s.indices.insert(s.indices.end(), {base, base + i, base + i + 1});
  }
}

// The plain average of the corners. The list must not be empty, as the sum is divided by its size.
Vec3 centroid(const std::vector<Vec3>& points) {
  Vec3 c(0);
  for (const Vec3& p : points) c += p;
  return c / float(points.size());
}

// A face of a shape that is convex about `inside`.
void addConvexFace(Shape& s, const std::vector<Vec3>& corners, const Vec3& inside) {
  addFace(s, corners, centroid(corners) - inside);
}

// The shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The
// unit square from (0,0) by way of (1,0) adds up 0 + 1 + 1 + 0, which halves to 1.
float signedArea(const std::vector<Vec2>& poly) {
  float a = 0;
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
    a += p.x * q.y - q.x * p.y;
  }
  return a * 0.5f;
}

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  auto side = [](Vec2 o, Vec2 x, Vec2 y) {
    return (x.x - o.x) * (y.y - o.y) - (x.y - o.y) * (y.x - o.x);
  };
  // All three are positive only inside a counter-clockwise triangle. A point on an edge or corner
  // counts as outside, so a vertex that merely touches a candidate ear does not block it.
  const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
  return d1 > 0 && d2 > 0 && d3 > 0;
}

// Ear clipping of a simple polygon wound counter-clockwise: triangles as index triples.
std::vector<uint32_t> triangulate(const std::vector<Vec2>& poly) {
  std::vector<uint32_t> out, left;
  for (uint32_t i = 0; i < poly.size(); ++i) left.push_back(i);
  std::size_t guard = 0;
  // Each pass cuts off one corner and then starts again on the shorter list, so n corners need n -
  // 3 passes and yield n - 2 triangles.
  while (left.size() > 3 && guard++ < poly.size() * poly.size()) {
    bool clipped = false;
    for (std::size_t i = 0; i < left.size(); ++i) {
      const uint32_t ia = left[(i + left.size() - 1) % left.size()], ib = left[i],
                     ic = left[(i + 1) % left.size()];
      const Vec2 a = poly[ia], b = poly[ib], c = poly[ic];
      // Zero is skipped too: a corner on a straight line would give a triangle without area. It
      // stays in the list and may become usable once a neighbour is clipped.
      if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0) continue;  // reflex
      bool empty = true;
      // Cutting this ear is right only if no other remaining corner lies within it; otherwise the
      // triangle would cover ground outside the outline.
      for (uint32_t j : left)
        if (j != ia && j != ib && j != ic && insideTriangle(poly[j], a, b, c)) empty = false;
      if (!empty) continue;
      out.insert(out.end(), {ia, ib, ic});
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    // When no corner qualifies, as can happen with a self-crossing outline, the triangles found so
    // far are returned and the rest stays uncovered.
    if (!clipped) break;
  }
  if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
  return out;
}

}  // namespace

Shape& Shape::translate(const Vec3& offset) {
  for (auto& v : vertices) v.position += offset;
  return *this;
}

// Turns about the origin, not the shape's own centre: rotate before translating to turn a part on
// the spot. After a translate it would swing round the origin instead.
Shape& Shape::rotate(const Vec3& eulerDegrees) {
  const Quat q = ws::fromEuler(eulerDegrees);
  for (auto& v : vertices) {
    v.position = q * v.position;
    v.normal = q * v.normal;
  }
  return *this;
}

Shape& Shape::scale(const Vec3& f) {
  for (auto& v : vertices) {
    v.position *= f;
    // Normals take the inverse factors so that they stay square to a stretched surface: under
    // (2,1,1), (0.707,0.707,0) becomes (0.354,0.707,0), then (0.447,0.894,0) at unit length. No
    // factor may be zero.
    v.normal = glm::normalize(v.normal / f);
  }
  // A mirroring scale turns the winding round.
  if (f.x * f.y * f.z < 0)
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
      std::swap(indices[i + 1], indices[i + 2]);
  return *this;
}

Shape& Shape::append(const Shape& other) {
  // The old vertex count must be taken before the insert, since it is what shifts the other
  // shape's indices. The other shape must not be this one: its vectors grow while they are read.
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  for (uint32_t i : other.indices) indices.push_back(base + i);
  return *this;
}

Shape box(const Vec3& size, float bevel) {
  const Vec3 h = glm::abs(size) * 0.5f;
  // Stopping at 99% of the smallest half size keeps some flat on each face. A side of 0.02 with a
  // bevel of 0.05 gets 0.0099.
  const float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.99f);
  Shape s;
  // Each corner has three points, one on each of the faces that meet there.
  auto point = [&](int axis, float sx, float sy, float sz) {
    // Pulls the corner in by the bevel on all axes, then pushes it back out to the full size on
    // its own face's axis. With half sizes of 1 and a bevel of 0.1, the X face's point is (1, 0.9,
    // 0.9).
    Vec3 p(sx * (h.x - b), sy * (h.y - b), sz * (h.z - b));
    p[axis] = Vec3(sx, sy, sz)[axis] * h[axis];
    return p;
  };
  const Vec3 inside(0);
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      std::vector<Vec3> face;
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      // The signs walk round the rim of the face; a crossed order would make the fan fold over
      // itself.
      for (auto [su, sv] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
        Vec3 signs;
        signs[axis] = side;
        signs[u] = su;
        signs[v] = sv;
        face.push_back(point(axis, signs.x, signs.y, signs.z));
      }
      addConvexFace(s, face, inside);
    }
  // Without a bevel the three points of each corner coincide, so strips and corner triangles would
  // have no area.
  if (b <= 0) return s;
  // Edge strips between two faces, then the corner triangles.
  for (int along = 0; along < 3; ++along) {
    const int a1 = (along + 1) % 3, a2 = (along + 2) % 3;
    for (float s1 : {-1.0f, 1.0f})
      for (float s2 : {-1.0f, 1.0f}) {
        std::vector<Vec3> strip;
        for (float e : {-1.0f, 1.0f}) {
          Vec3 signs;
          signs[along] = e;
          signs[a1] = s1;
          signs[a2] = s2;
          strip.push_back(point(a1, signs.x, signs.y, signs.z));
          strip.push_back(point(a2, signs.x, signs.y, signs.z));
        }
        // The points were pushed in a zigzag, both at one end and then both at the other. Swapping
        // the last two puts them in order round the strip.
        std::swap(strip[2], strip[3]);
        addConvexFace(s, strip, inside);
      }
  }
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f})
        addConvexFace(s, {point(0, sx, sy, sz), point(1, sx, sy, sz), point(2, sx, sy, sz)},
                      inside);
  return s;
}

Shape cylinder(float radius, float length, int segments) {
  // Three is the least that encloses a volume. With two, the normals at a segment's ends would
  // cancel and the winding test below would have no direction.
  segments = std::max(segments, 3);
  Shape s;
  const float h = length * 0.5f;
  for (int i = 0; i < segments; ++i) {
    const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
    const Vec3 n0(std::cos(a0), 0, std::sin(a0)), n1(std::cos(a1), 0, std::sin(a1));
    // Each segment has its own four vertices. Neighbours repeat the same radial normals, so the
    // wall shades smoothly, and the last segment can end at u = 1 where the first starts at 0.
    const auto base = static_cast<uint32_t>(s.vertices.size());
    const float u0 = float(i) / segments, u1 = float(i + 1) / segments;
    s.vertices.push_back({n0 * radius + Vec3(0, -h, 0), n0, {u0, 0}});
    s.vertices.push_back({n1 * radius + Vec3(0, -h, 0), n1, {u1, 0}});
    s.vertices.push_back({n1 * radius + Vec3(0, h, 0), n1, {u1, 1}});
    s.vertices.push_back({n0 * radius + Vec3(0, h, 0), n0, {u0, 1}});
    // Outward is +n; pick the winding whose cross product points that way.
    const Vec3 c = glm::cross(s.vertices[base + 1].position - s.vertices[base].position,
                              s.vertices[base + 2].position - s.vertices[base].position);
    if (glm::dot(c, n0 + n1) > 0)
      s.indices.insert(s.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    else
      s.indices.insert(s.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
  }
  // The caps do not share the wall's vertices, which keeps the rim sharp. Both are listed in the
  // same turning order, and addFace flips whichever one needs it.
  for (float side : {-1.0f, 1.0f}) {
    std::vector<Vec3> cap;
    for (int i = 0; i < segments; ++i) {
      const float a = 2 * kPi * i / segments;
      cap.push_back({std::cos(a) * radius, side * h, std::sin(a) * radius});
    }
    addFace(s, cap, Vec3(0, side, 0));
  }
  return s;
}

Shape tyre(float radius, float width, float rimRadius, int lugs, float treadDepth) {
  lugs = std::max(lugs, 3);
  // The grooves may eat at most half of the rubber: a tyre of 0.45 on a rim of 0.27 allows 0.09.
  // The radius must not be less than the rim's, or the clamp's bounds are reversed.
  treadDepth = std::clamp(treadDepth, 0.0f, (radius - rimRadius) * 0.5f);
  Shape s;
  const float hw = width * 0.5f;
  const int steps = lugs * 2;  // a lug, then a groove
  // A point on the tyre at angle a (about X), distance r from the axle, x across.
  auto at = [](float a, float r, float x) { return Vec3(x, std::sin(a) * r, std::cos(a) * r); };
  for (int i = 0; i < steps; ++i) {
    const float a0 = 2 * kPi * i / steps, a1 = 2 * kPi * (i + 1) / steps;
    // Even steps are lugs at full radius and odd ones grooves. With 18 lugs there are 36 steps of
    // 10 degrees each.
    const float r = i % 2 == 0 ? radius : radius - treadDepth;
    const float mid = (a0 + a1) * 0.5f;
    const Vec3 out = at(mid, 1, 0);
    addFace(s, {at(a0, r, -hw), at(a1, r, -hw), at(a1, r, hw), at(a0, r, hw)}, out);
    for (float side : {-1.0f, 1.0f})
      addFace(s,
              {at(a0, rimRadius, side * hw), at(a1, rimRadius, side * hw), at(a1, r, side * hw),
               at(a0, r, side * hw)},
              Vec3(side, 0, 0));
    // The lug's leading and trailing walls.
    if (i % 2 == 0) {
      // These walls face along the turn, a quarter turn back from the lug's start and a quarter on
      // from its end. With no tread depth they have no area and addFace drops them.
      const float low = radius - treadDepth;
      addFace(s, {at(a0, low, -hw), at(a0, radius, -hw), at(a0, radius, hw), at(a0, low, hw)},
              at(a0 - kPi / 2, 1, 0));
      addFace(s, {at(a1, low, -hw), at(a1, radius, -hw), at(a1, radius, hw), at(a1, low, hw)},
              at(a1 + kPi / 2, 1, 0));
    }
  }
  return s;
}

Shape trackLink(float width, float pitch, float thickness, float grouserHeight) {
  const float bevel = std::min(thickness, pitch) * 0.2f;
  // The plate takes 92% of the pitch, leaving a gap between links. The grouser's centre is raised
  // by half of both heights so that it stands on the plate: for 0.04 and 0.03 that is 0.035, with
  // its underside at 0.02.
  Shape s = box({width, thickness, pitch * 0.92f}, bevel);
  if (grouserHeight > 0)
    s.append(box({width, grouserHeight, pitch * 0.18f}, grouserHeight * 0.2f)
                 .translate({0, (thickness + grouserHeight) * 0.5f, 0}));
  return s;
}

Shape extrusion(const std::vector<Vec2>& outline, float depth) {
  Shape s;
  if (outline.size() < 3) return s;
  std::vector<Vec2> poly = outline;
  // Both the side normals and the ear clipping rely on a counter-clockwise outline, so a clockwise
  // one is reversed in the copy.
  if (signedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
  const float h = depth * 0.5f;
  // Sides: counter-clockwise outline, so outward is the edge turned clockwise.
  for (std::size_t i = 0; i < poly.size(); ++i) {
    const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    const Vec2 e = b - a;
    // For the bottom edge from (0,0) to (1,0) the direction is (0,-1), pointing down and out. This
    // holds at inward corners too, where a direction from the centre could be wrong.
    addFace(s, {{a.x, a.y, -h}, {b.x, b.y, -h}, {b.x, b.y, h}, {a.x, a.y, h}}, Vec3(e.y, -e.x, 0));
  }
  const std::vector<uint32_t> tris = triangulate(poly);
  // Both ends use the same triangles; addFace turns the winding for the end that needs it.
  for (float side : {-1.0f, 1.0f}) {
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
      std::vector<Vec3> t;
      for (int k = 0; k < 3; ++k) {
        const Vec2 p = poly[tris[i + static_cast<std::size_t>(k)]];
        t.push_back({p.x, p.y, side * h});
      }
      addFace(s, t, Vec3(0, 0, side));
    }
  }
  return s;
}

Shape sideProfile(const std::vector<Vec2>& outlineZY, float width) {
  // Outline x is our z: turning the XY extrusion by -90 about Y puts its +X along +Z.
  return extrusion(outlineZY, width).rotate({0, -90, 0});
}

Shape lathe(const std::vector<Vec2>& profile, int segments, float (*wobble)(float, float)) {
  segments = std::max(segments, 3);
  Shape s;
  if (profile.size() < 2) return s;
  auto at = [&](Vec2 p, int i) {
    // The index wraps so that the last column lands exactly on the first. The seam closes without
    // rounding gaps, and the wobble is asked for turn 0 rather than 1.
    const float turn = float(i % segments) / segments, a = 2 * kPi * turn;
    const float r = p.x * (wobble ? wobble(turn, p.y) : 1.0f);
    return Vec3(std::cos(a) * r, p.y, std::sin(a) * r);
  };
  for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
    const Vec2 p0 = profile[k], p1 = profile[k + 1], d = p1 - p0;
    // A repeated profile point has no direction from which to take a normal.
    if (glm::dot(d, d) < 1e-12f) continue;
    // Outward in the side view is the edge turned clockwise: the profile runs bottom up.
    const Vec2 side = glm::normalize(Vec2(d.y, -d.x));
    for (int i = 0; i < segments; ++i) {
      const Vec3 q[4] = {at(p0, i), at(p0, i + 1), at(p1, i + 1), at(p1, i)};
      const auto base = static_cast<uint32_t>(s.vertices.size());
      for (int c = 0; c < 4; ++c) {
        const int around = (c == 1 || c == 2) ? i + 1 : i;
        const float a = 2 * kPi * float(around % segments) / segments;
        // The profile edge's normal swung round the axis, without the wobble. A wall from (0.5,0)
        // to (0.5,2) has side (1,0), so its normals are level. Each profile edge has its own
        // vertices, so bends in the profile stay sharp.
        const Vec3 n = glm::normalize(Vec3(std::cos(a) * side.x, side.y, std::sin(a) * side.x));
        s.vertices.push_back({q[c], n, {float(around) / segments, c < 2 ? p0.y : p1.y}});
      }
      Vec3 cr = glm::cross(q[1] - q[0], q[2] - q[0]);
      // Where the profile starts on the axis, the first two points coincide and the first triangle
      // has no area, so the second one decides the winding.
      if (glm::dot(cr, cr) < 1e-12f) cr = glm::cross(q[2] - q[0], q[3] - q[0]);
      const Vec3 out = s.vertices[base].normal + s.vertices[base + 2].normal;
      if (glm::dot(cr, out) > 0)
        s.indices.insert(s.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      else
        s.indices.insert(s.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
  }
  // A closed profile (a pipe's wall) is its own skin; an open one is capped where it ends.
  const Vec2 gap = profile.front() - profile.back();
  if (glm::dot(gap, gap) < 1e-10f) return s;
  for (const bool top : {false, true}) {
    const Vec2 end = top ? profile.back() : profile.front();
    // An end on the axis is already closed to a point.
    if (end.x <= 1e-5f) continue;
    std::vector<Vec3> cap;
    for (int i = 0; i < segments; ++i) cap.push_back(at(end, i));
    addFace(s, cap, Vec3(0, top ? 1.0f : -1.0f, 0));
  }
  return s;
}

Node& Node::child(const std::string& childName, const Vec3& at, const Vec3& eulerDegrees) {
  auto node = std::make_unique<Node>(childName);
  node->position = at;
  node->rotation = ws::fromEuler(eulerDegrees);
  // A raw pointer back to the owner, so a node must keep its address once it has children. Moving
  // a Model is fine: it hands over the root's pointer and leaves the node where it is.
  node->parent_ = this;
  children.push_back(std::move(node));
  return *children.back();
}

Node& Node::add(Shape shape, int material) {
  // One part per material index, so appended shapes lose their identity and can no longer be moved
  // separately. The index is not checked against the model.
  for (Part& p : parts)
    if (p.material == material) {
      p.shape.append(shape);
      return *this;
    }
  parts.push_back({std::move(shape), material});
  return *this;
}

// Depth first, this node before its children and children in the order added. With duplicate names
// the first one met wins.
Node* Node::find(const std::string& nodeName) {
  if (name == nodeName) return this;
  for (auto& c : children)
    if (Node* n = c->find(nodeName)) return n;
  return nullptr;
}

// Worked out afresh on each call, scale first, then rotation, then position, so later changes to a
// parent's pose show at once.
ws::Mat4 Node::modelMatrix() const {
  const ws::Mat4 local = glm::translate(ws::Mat4(1), position) * glm::mat4_cast(rotation) *
                         glm::scale(ws::Mat4(1), scale);
  return parent_ ? parent_->modelMatrix() * local : local;
}

int Model::material(const MaterialLook& look) {
  for (std::size_t i = 0; i < materials_.size(); ++i)
    if (materials_[i].name == look.name) return static_cast<int>(i);
  materials_.push_back(look);
  return static_cast<int>(materials_.size()) - 1;
}

namespace {

// A node under `parent` whose pivot is `at` and whose +Z looks along `dir`, both given in the
// model's space.
Node& childFacing(Node& parent, const std::string& name, const Vec3& at, const Vec3& dir) {
  // The inverse needs every scale from here up to the root to be non-zero.
  const ws::Mat4 toParent = glm::inverse(parent.modelMatrix());
  const Vec3 local = Vec3(toParent * ws::Vec4(at, 1));
  // The fourth component is 0 for a direction, which leaves out the parent's position; the point
  // above uses 1 to include it.
  const Vec3 localDir = glm::normalize(Vec3(toParent * ws::Vec4(dir, 0)));
  const Vec3 localUp = Vec3(toParent * ws::Vec4(0, 1, 0, 0));
  Node& node = parent.child(name, local);
  const Vec3 up =
      std::abs(glm::dot(glm::normalize(localUp), localDir)) > 0.99f ? Vec3(0, 0, 1) : localUp;
  // An up vector within about 8 degrees of the direction (cosine above 0.99) would leave the roll
  // ill-defined, so the parent's Z replaces it.
  node.rotation = ws::lookRotation(localDir, up);
  return node;
}

}  // namespace

Hydraulic hydraulicCylinder(Node& barrelParent, Node& rodParent, const std::string& name,
                            const Vec3& from, const Vec3& to, float radius, int barrelMaterial,
                            int rodMaterial) {
  const Vec3 span = to - from;
  const float length = glm::length(span);
  // Coinciding points have no direction, so +Z is used rather than dividing by zero.
  const Vec3 dir = length > 1e-6f ? span / length : Vec3(0, 0, 1);
  Node& barrel = childFacing(barrelParent, name + " Barrel", from, dir);
  // The cylinder is built centred along Y: the turn lays it along Z, and the shift by half its
  // length puts one end on the pivot.
  const float barrelLength = length * 0.6f;
  barrel.add(
      cylinder(radius, barrelLength, 12).rotate({90, 0, 0}).translate({0, 0, barrelLength * 0.5f}),
      barrelMaterial);
  // A short pin across the ram at its pivot, turned to lie along X.
  barrel.add(cylinder(radius * 1.3f, radius * 1.2f, 10).rotate({0, 0, 90}), barrelMaterial);
  Node& rod = childFacing(rodParent, name + " Rod", to, -dir);
  // For a span of 1 the barrel covers 0 to 0.6 and the rod 0.3 to 1, an overlap of 0.3.
  const float rodLength = length * 0.7f;
  rod.add(cylinder(radius * 0.55f, rodLength, 10)
              .rotate({90, 0, 0})
              .translate({0, 0, rodLength * 0.5f}),
          rodMaterial);
  rod.add(cylinder(radius * 1.1f, radius * 1.0f, 10).rotate({0, 0, 90}), rodMaterial);
  // The nodes belong to their parents, so these pointers last only as long as the tree does.
  return {&barrel, &rod};
}

Hydraulic hydraulicCylinder(Node& parent, const std::string& name, const Vec3& from, const Vec3& to,
                            float radius, int barrelMaterial, int rodMaterial) {
  // Points in the parent's space, carried into the model's.
  const ws::Mat4 m = parent.modelMatrix();
  return hydraulicCylinder(parent, parent, name, Vec3(m * ws::Vec4(from, 1)),
                           Vec3(m * ws::Vec4(to, 1)), radius, barrelMaterial, rodMaterial);
}

}  // namespace modelgen
