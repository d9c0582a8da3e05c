#pragma once
#include "engine/physics/collider.h"
#include "engine/render/primitive_mesh.h"

namespace ws {

// The convex hull of a built-in mesh; without a `mesh` of its own it takes the one its
// object's MeshRenderer shows.
class MeshCollider : public Collider {
  WS_TYPE(MeshCollider, Collider)
  bool convex = true;  // always a hull; kept so scenes can say so

  void Awake() override;
  ShapeDesc shape() const override;

  PrimitiveMesh mesh() const { return mesh_; }
  void setMesh(PrimitiveMesh mesh);

 private:
  PrimitiveMesh mesh_ = PrimitiveMesh::box;
  bool meshSet_ = false;
};

}  // namespace ws
