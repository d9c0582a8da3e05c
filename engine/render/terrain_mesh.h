#pragma once
#include "engine/render/mesh_data.h"

namespace ws {

class Terrain;

// The terrain's surface in its local space: one vertex per height sample, normals from the
// neighbouring samples, texture coordinates 0..1 across the terrain.
MeshData buildTerrainMesh(const Terrain& terrain);

}  // namespace ws
