#pragma once
#include "engine/render/primitive_mesh.h"
#include "engine/render/renderer.h"

namespace ws {

// Draws one of the built-in meshes with its object's transform.
class MeshRenderer : public Renderer {
  WS_TYPE(MeshRenderer, Renderer)
  PrimitiveMesh mesh = PrimitiveMesh::box;

  Bounds bounds() const override;
};

}  // namespace ws
