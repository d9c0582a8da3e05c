#pragma once
#include <memory>
#include <vector>

#include "engine/geometry/mesh.h"
#include "engine/geometry/primitive_mesh.h"
#include "engine/physics/collider.h"

namespace ws {

// A collider of a mesh's own shape: its triangles on a static collider, the convex hull of
// its vertices when `convex` is set. A moving body cannot carry triangles, so there it is a
// hull either way (logged once). Without a mesh of its own it takes the one its object's
// renderer shows: the mesh asset, or else the built-in mesh.
class MeshCollider : public Collider {
  WS_TYPE(MeshCollider, Collider)
  bool convex = false;
  std::shared_ptr<Mesh> sharedMesh;  // when set, used instead of `mesh`

  void Awake() override;
  ShapeDesc shape() const override;

  PrimitiveMesh mesh() const { return mesh_; }
  void setMesh(PrimitiveMesh mesh);
  // Whether the shape is made of triangles (false: a hull), as it would be built now.
  bool usesTriangles() const;

 private:
  struct AssetPoints {
    const Mesh* mesh = nullptr;
    uint64_t version = 0;
    std::vector<Vec3> hull;      // distinct vertex positions
    std::vector<Vec3> vertices;  // every vertex position, for the triangles
  };
  const AssetPoints& assetPoints() const;

  PrimitiveMesh mesh_ = PrimitiveMesh::box;
  bool meshSet_ = false;
  mutable AssetPoints assetPoints_;
};

}  // namespace ws
