#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/geometry/mesh.h"
#include "engine/render/material.h"

namespace ws {

// One node of a model file: a local pose in our axes, a mesh, children.
struct ModelNode {
  std::string name;
  Vec3 position{0, 0, 0};
  Quat rotation = identityQuat();
  Vec3 scale{1, 1, 1};
  int mesh = -1;  // index into Model::meshes, -1 none
  std::vector<ModelNode> children;
};

// A glTF 2.0 file read once and shared by every object placed from it. Meshes keep one
// sub-mesh per glTF primitive and, beside them, one material per sub-mesh. Assets are named
// "FILE/NAME" for materials, "FILE/meshes/NAME" and "FILE/images/NAME" for the others.
struct Model {
  std::string file;
  std::vector<std::shared_ptr<Mesh>> meshes;
  std::vector<std::vector<std::shared_ptr<Material>>> meshMaterials;  // per mesh, per sub-mesh
  std::vector<std::shared_ptr<Material>> materials;
  std::vector<std::shared_ptr<Texture>> textures;
  std::vector<ModelNode> roots;  // of the default scene
};

// Reads a .glb or .gltf file. Null, with the reason, when the file is missing, is not
// glTF 2.0 or holds data that does not add up (indices past the vertices, accessors past
// their buffers, node cycles). glTF is right-handed; positions, rotations and winding come
// out in our left-handed axes (X mirrored), texture rows as our textures keep them.
std::shared_ptr<Model> loadGltfModel(const std::string& path, std::string& error);

}  // namespace ws
