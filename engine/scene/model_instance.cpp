/*
 * Builds live objects from a loaded model by walking its node tree depth first, each parent before
 * its children.
 */
#include "engine/scene/model_instance.h"

#include "engine/core/engine.h"
#include "engine/render/mesh_renderer.h"

namespace ws {
namespace {

GameObject* makeNode(Engine& engine, const Model& model, const ModelNode& node,
                     GameObject* parent) {
  GameObject* object = engine.createObject(node.name, parent);
  Transform& t = object->transform();
  t.setLocalPosition(node.position);
  t.setLocalRotation(node.rotation);
  t.setLocalScale(node.scale);
  // The same index picks the mesh and its material list, so the two vectors must stay parallel; -1
  // adds no renderer.
  if (node.mesh >= 0) {
    const auto index = static_cast<std::size_t>(node.mesh);
    auto* renderer = object->addComponent<MeshRenderer>();
    renderer->sharedMesh = model.meshes[index];
    renderer->materials = model.meshMaterials[index];
  }
  for (const ModelNode& child : node.children) makeNode(engine, model, child, object);
  return object;
}

}  // namespace

GameObject* instantiateModel(Engine& engine, const Model& model, GameObject* parent,
                             const std::string& name) {
  // With one root `name` goes unused; with no roots the result is an empty object called `name`.
  if (model.roots.size() == 1) return makeNode(engine, model, model.roots.front(), parent);
  GameObject* top = engine.createObject(name, parent);
  for (const ModelNode& root : model.roots) makeNode(engine, model, root, top);
  return top;
}

}  // namespace ws
