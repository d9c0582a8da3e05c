#pragma once
#include <string>

#include "engine/scene/gltf_model.h"

namespace ws {

class Engine;
class GameObject;

// Makes the objects of a model under `parent`: one object a node, named after it, posed as
// in the file, with a MeshRenderer (one material per sub-mesh) where the node has a mesh.
// A model with one root node is that node's object; a model with several gets an object
// named `name` above them. Returns the top object.
GameObject* instantiateModel(Engine& engine, const Model& model, GameObject* parent,
                             const std::string& name);

}  // namespace ws
