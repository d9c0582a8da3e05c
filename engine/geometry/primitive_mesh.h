#pragma once
#include <string>
#include <vector>

#include "engine/core/reflected.h"
#include "engine/geometry/mesh_data.h"

namespace ws {

// The built-in meshes a MeshRenderer can show. Sizes: box 1 unit a side, sphere 1 across,
// cylinder and capsule 2 high and 1 across, plane 10 by 10 facing up, quad 1 by 1 facing -Z.
WS_ENUM(PrimitiveMesh, box, sphere, cylinder, capsule, plane, quad)

// Built once per process and shared.
const MeshData& primitiveMeshData(PrimitiveMesh mesh);

// Appends a triangle wound to face along the vertices' normals.
void addFacingTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c);

}  // namespace ws
