#pragma once
#include <memory>

#include "engine/geometry/mesh.h"
#include "engine/geometry/primitive_mesh.h"

namespace ws {

// The mesh an object shows, for what follows its shape without drawing it (a mesh collider
// takes it when it has no mesh of its own). The component that draws the mesh provides it.
class ShownMesh {
 public:
  virtual ~ShownMesh() = default;
  // The mesh asset shown, or null when it is a built-in mesh.
  virtual std::shared_ptr<Mesh> shownAsset() const = 0;
  virtual PrimitiveMesh shownPrimitive() const = 0;
};

}  // namespace ws
