#pragma once
#include <memory>

#include "engine/geometry/mesh.h"
#include "engine/geometry/primitive_mesh.h"
#include "engine/geometry/shown_mesh.h"
#include "engine/render/renderer.h"

namespace ws {

// Draws a mesh asset, one material per sub-mesh, or else one of the built-in meshes, with
// its object's transform.
class MeshRenderer : public Renderer, public ShownMesh {
  WS_TYPE(MeshRenderer, Renderer)
  PrimitiveMesh mesh = PrimitiveMesh::box;
  std::shared_ptr<Mesh> sharedMesh;  // when set, drawn instead of `mesh`

  Bounds bounds() const override;
  // The vertices and triangles drawn: the asset's, or the built-in mesh's.
  const MeshData& meshData() const;

  std::shared_ptr<Mesh> shownAsset() const override { return sharedMesh; }
  PrimitiveMesh shownPrimitive() const override { return mesh; }
};

}  // namespace ws
