#pragma once
// glTF is right-handed with +Z the front of a model; our space is left-handed with +Z
// forward. Mirroring X maps one onto the other and keeps front, up and a model's right side
// where they belong. The mirror is its own inverse, so readers and writers share it; it
// turns a triangle's winding round, so both swap two corners of every triangle as well.
#include "engine/core/math.h"

namespace ws::gltf {

inline Vec3 mirror(const Vec3& v) { return {-v.x, v.y, v.z}; }
// A rotation seen in the mirror: about the mirrored axis, the other way round.
inline Quat mirror(const Quat& q) { return makeQuat(q.x, -q.y, -q.z, q.w); }
// glTF texture coordinates start at the top row; ours at the bottom.
inline Vec2 flipV(const Vec2& uv) { return {uv.x, 1.0f - uv.y}; }

}  // namespace ws::gltf
