/*
 * Builds six shapes from quads, lathed profiles, discs and a grid, computes their bounds once and
 * hands out shared references. Each builder adds vertices with their normals first and indexes
 * them afterwards through addFacingTriangle, which picks the winding from those normals, so the
 * builders need not order corners by hand.
 */
#include "engine/geometry/primitive_mesh.h"

#include <array>
#include <cmath>
#include <functional>

#include "engine/core/reflection.h"

namespace ws {
namespace {

constexpr float kPi = 3.14159265358979f;

uint32_t addVertex(MeshData& m, Vec3 p, Vec3 n, Vec2 uv) {
  m.vertices.push_back({p, n, uv});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

// Corners are numbered (0, 0), (1, 0), (0, 1), (1, 1) along right and up, and both triangles share
// the diagonal from the first to the last. right and up must be unit vectors for size to hold.
void addQuad(MeshData& m, Vec3 center, Vec3 right, Vec3 up, Vec3 normal, Vec2 size) {
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 2; ++i)
      addVertex(m, center + right * ((i - 0.5f) * size.x) + up * ((j - 0.5f) * size.y), normal,
                Vec2(float(i), float(j)));
  addFacingTriangle(m, base, base + 1, base + 3);
  addFacingTriangle(m, base, base + 3, base + 2);
}

// A surface of revolution about Y: `profile(t)` gives (radius, height, normal radial part,
// normal y part) for t in 0..1 from bottom to top.
void addLathe(MeshData& m, int rings, int segments, const std::function<Vec4(float)>& profile) {
  const uint32_t base = static_cast<uint32_t>(m.vertices.size());
  for (int r = 0; r <= rings; ++r) {
    const float t = float(r) / rings;
    const Vec4 p = profile(t);
    // The last column repeats the first position with u = 1 instead of 0, so the texture does not
    // run backwards across the seam. The sphere's 16 rings and 24 segments thus make 17 * 25 = 425
    // vertices.
    for (int s = 0; s <= segments; ++s) {
      const float a = 2 * kPi * s / segments;
      const Vec3 radial(std::cos(a), 0, std::sin(a));
      Vec3 n = radial * p.z + Vec3(0, p.w, 0);
      // A profile may give a zero normal, and normalizing that would yield NaN.
      if (glm::length(n) > 1e-6f) n = glm::normalize(n);
      addVertex(m, radial * p.x + Vec3(0, p.y, 0), n, Vec2(float(s) / segments, t));
    }
  }
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const uint32_t i0 = base + r * stride + s, i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
      addFacingTriangle(m, i0, i1, i3);
      addFacingTriangle(m, i0, i3, i2);
    }
}

void addDisc(MeshData& m, float y, float radius, float normalY, int segments) {
  const uint32_t center = addVertex(m, Vec3(0, y, 0), Vec3(0, normalY, 0), Vec2(0.5f));
  for (int s = 0; s <= segments; ++s) {
    const float a = 2 * kPi * s / segments;
    addVertex(m, Vec3(std::cos(a) * radius, y, std::sin(a) * radius), Vec3(0, normalY, 0),
              Vec2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)));
  }
  // The rim directly follows the center: with 24 segments the last triangle uses center + 24 and
  // center + 25, the repeated first rim point.
  for (int s = 0; s < segments; ++s) addFacingTriangle(m, center, center + 1 + s, center + 2 + s);
}

// Each face has four vertices of its own, 24 in all, so that normals stay flat up to the edges.
MeshData makeBox() {
  MeshData m;
  const Vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  addQuad(m, x * 0.5f, z, y, x, Vec2(1));
  addQuad(m, -x * 0.5f, z, y, -x, Vec2(1));
  addQuad(m, y * 0.5f, x, z, y, Vec2(1));
  addQuad(m, -y * 0.5f, x, z, -y, Vec2(1));
  addQuad(m, z * 0.5f, x, y, z, Vec2(1));
  addQuad(m, -z * 0.5f, x, y, -z, Vec2(1));
  return m;
}

MeshData makeSphere() {
  MeshData m;
  addLathe(m, 16, 24, [](float t) {
    // phi runs from -90 to 90 degrees: t = 0 is the pole at y = -0.5, t = 0.5 the equator with
    // radius 0.5.
    const float phi = kPi * (t - 0.5f);
    return Vec4(0.5f * std::cos(phi), 0.5f * std::sin(phi), std::cos(phi), std::sin(phi));
  });
  return m;
}

MeshData makeCylinder() {
  MeshData m;
  addLathe(m, 1, 24, [](float t) { return Vec4(0.5f, 2 * t - 1, 1, 0); });
  addDisc(m, 1, 0.5f, 1, 24);
  addDisc(m, -1, 0.5f, -1, 24);
  return m;
}

MeshData makeCapsule() {
  MeshData m;
  // Bottom cap, side and top cap in one profile: t 0..0.4 bottom, 0.4..0.6 side, 0.6..1 top.
  addLathe(m, 18, 24, [](float t) {
    // phi runs from -90 degrees to 0 here: t = 0 is the pole at y = -1, and t = 0.4 meets the side
    // at radius 0.5 and y = -0.5.
    if (t <= 0.4f) {
      const float phi = kPi * 0.5f * (t / 0.4f - 1);
      return Vec4(0.5f * std::cos(phi), -0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi));
    }
    if (t >= 0.6f) {
      const float phi = kPi * 0.5f * ((t - 0.6f) / 0.4f);
      return Vec4(0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi), std::cos(phi), std::sin(phi));
    }
    return Vec4(0.5f, -0.5f + (t - 0.4f) / 0.2f, 1, 0);
  });
  return m;
}

MeshData makePlane() {
  MeshData m;
  // The 5.0 offset below is half of kCells and centers the plane, so the two must change together.
  constexpr int kCells = 10;
  for (int j = 0; j <= kCells; ++j)
    for (int i = 0; i <= kCells; ++i)
      addVertex(m, Vec3(i - 5.0f, 0, j - 5.0f), Vec3(0, 1, 0),
                Vec2(float(i) / kCells, float(j) / kCells));
  for (int j = 0; j < kCells; ++j)
    for (int i = 0; i < kCells; ++i) {
      const uint32_t i0 = j * (kCells + 1) + i, i1 = i0 + 1, i2 = i0 + kCells + 1, i3 = i2 + 1;
      addFacingTriangle(m, i0, i1, i3);
      addFacingTriangle(m, i0, i3, i2);
    }
  return m;
}

MeshData makeQuad() {
  MeshData m;
  addQuad(m, Vec3(0), Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, -1), Vec2(1));
  return m;
}

}  // namespace

void addFacingTriangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c) {
  const Vec3 pa = m.vertices[a].position, pb = m.vertices[b].position, pc = m.vertices[c].position;
  const Vec3 facing = glm::cross(pb - pa, pc - pa);
  // The squared length is compared, so the limit on the cross product itself is 1e-7: a right
  // triangle with both legs under about 0.0003 is dropped.
  if (glm::dot(facing, facing) < 1e-14f) return;  // collapsed at a pole
  const Vec3 normal = m.vertices[a].normal + m.vertices[b].normal + m.vertices[c].normal;
  if (glm::dot(facing, normal) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

const MeshData& primitiveMeshData(PrimitiveMesh mesh) {
  static const std::array<MeshData, 6> meshes = [] {
    std::array<MeshData, 6> all{makeBox(),     makeSphere(), makeCylinder(),
                                makeCapsule(), makePlane(),  makeQuad()};
    for (MeshData& m : all) m.computeBounds();
    return all;
  }();
  // The array follows the order of the PrimitiveMesh values; a value outside it gets the box.
  const auto index = static_cast<std::size_t>(mesh);
  return meshes[index < meshes.size() ? index : 0];
}

}  // namespace ws
