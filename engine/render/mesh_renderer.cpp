/*
 * Picks the geometry a renderer shows, the mesh asset or else a built-in mesh, and derives its
 * world bounds from it.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/reflection.h"

namespace ws {

WS_REFLECT(MeshRenderer, t) {
  t.field("mesh", &MeshRenderer::mesh).field("sharedMesh", &MeshRenderer::sharedMesh);
}

const MeshData& MeshRenderer::meshData() const {
  return sharedMesh ? sharedMesh->data : primitiveMeshData(mesh);
}

// Recomputed from the mesh's local box on each call, so moving the object needs no notice; an
// edited asset needs Mesh::touch first.
Bounds MeshRenderer::bounds() const {
  const MeshData& data = meshData();
  return Bounds::transformed(data.boundsMin, data.boundsMax, transform().localToWorldMatrix());
}

}  // namespace ws
