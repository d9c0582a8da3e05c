#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/geometry/mesh_data.h"

namespace ws {

// A range of a mesh's indices drawn with one material: the mesh renderer's material i draws
// sub-mesh i.
struct SubMesh {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

// A mesh asset: vertices, triangles and their sub-meshes, as read from a model file or built
// by code. The renderer uploads it on first use and again whenever version() moves.
class Mesh : public Asset {
  WS_TYPE(Mesh, Asset)
  MeshData data;
  std::vector<SubMesh> subMeshes;  // empty: one sub-mesh of every index

  // Sub-mesh i, or the whole index list when the mesh names none.
  SubMesh subMesh(std::size_t i) const;
  // The indices every sub-mesh covers together, for draws that need no materials (shadows).
  SubMesh allSubMeshes() const;
  std::size_t subMeshCount() const { return subMeshes.empty() ? 1 : subMeshes.size(); }
  // Recomputes the bounds and marks the mesh changed; call after editing `data`.
  void touch();
  uint64_t version() const { return version_; }

 private:
  uint64_t version_ = 1;
};

}  // namespace ws
