/*
 * Resolves which index ranges of a mesh to draw and, after an edit, refreshes its bounds before
 * moving its version.
 */
#include "engine/geometry/mesh.h"

#include <algorithm>

#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(Mesh, t) {}

SubMesh Mesh::subMesh(std::size_t i) const {
  if (subMeshes.empty()) return {0, static_cast<uint32_t>(data.indices.size())};
  return i < subMeshes.size() ? subMeshes[i] : SubMesh{};
}

SubMesh Mesh::allSubMeshes() const {
  if (subMeshes.empty()) return subMesh(0);
  uint32_t first = subMeshes.front().firstIndex, end = first;
  // Gaps between ranges are included: {0, 6} and {12, 6} give {0, 18}.
  for (const SubMesh& s : subMeshes) {
    first = std::min(first, s.firstIndex);
    end = std::max(end, s.firstIndex + s.indexCount);
  }
  return {first, end - first};
}

void Mesh::touch() {
  data.computeBounds();
  ++version_;
}

}  // namespace ws
