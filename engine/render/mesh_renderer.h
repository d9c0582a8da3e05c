#pragma once
#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/renderer.h"

namespace ws {

// Draws a mesh asset, one material per sub-mesh, or else one of the built-in meshes, with
// its object's transform.
class MeshRenderer : public Renderer {
  WS_TYPE(MeshRenderer, Renderer)
  PrimitiveMesh mesh = PrimitiveMesh::box;
  std::shared_ptr<Mesh> sharedMesh;  // when set, drawn instead of `mesh`

  Bounds bounds() const override;
  // The vertices and triangles drawn: the asset's, or the built-in mesh's.
  const MeshData& meshData() const;
};

}  // namespace ws
