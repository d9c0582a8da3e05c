/*
 * Gives a mesh's index ranges and marks its data as changed.
 */
#include "engine/render/mesh.h"

namespace ws {

WS_REFLECT(Mesh, t) {}

// With no sub-meshes listed, index 0 covers all indices; an index past a non-empty list gives a
// default SubMesh.
SubMesh Mesh::subMesh(std::size_t i) const {
  if (subMeshes.empty()) return {0, static_cast<uint32_t>(data.indices.size())};
  return i < subMeshes.size() ? subMeshes[i] : SubMesh{};
}

// Call after editing data, so bounds and version follow.
void Mesh::touch() {
  data.computeBounds();
  ++version_;
}

}  // namespace ws
