/*
 * Places glTF models named by scene entries and keeps loaded ones for reuse. place() checks the
 * entry and reports problems at its "model" pointer, while read() resolves the file, loads it and
 * registers its parts as scene assets. The parts are registered before the model is instantiated.
 */
#include "engine/scene/scene_models.h"

#include <filesystem>

#include "engine/core/engine.h"
#include "engine/core/reflection.h"
#include "engine/scene/gltf_model.h"
#include "engine/scene/json_file.h"
#include "engine/scene/model_instance.h"
#include "engine/scene/scene_errors.h"
#include "engine/scene/scene_file_policy.h"

namespace ws {

namespace fs = std::filesystem;

std::shared_ptr<Model> SceneModels::read(const std::string& name, std::string& reason) {
  std::string refused;
  auto found = resolveSceneFile(name, folder_, assetsDir_, refused);
  if (!found) {
    reason = "missing model '" + name + "' (" + refused + ")";
    return nullptr;
  }
  auto it = models_.find(*found);
  // Only successes are cached, so each entry naming a bad file tries it again and gets an error at
  // its own pointer.
  if (it != models_.end()) return it->second;
  auto model = loadGltfModel(*found, reason);
  if (!model) {
    reason = "model '" + *found + "' could not be read: " + reason;
    return nullptr;
  }
  // try_emplace keeps an asset that already holds the name, so on a clash the earlier one stays.
  auto& assets = engine_.scene().assets;
  for (const auto& m : model->meshes) assets.try_emplace(m->name, m);
  for (const auto& m : model->materials) assets.try_emplace(m->name, m);
  for (const auto& t : model->textures) assets.try_emplace(t->name, t);
  return models_.emplace(*found, std::move(model)).first->second;
}

GameObject* SceneModels::place(const Json& j, const std::string& file, const std::string& at,
                               GameObject* parent) {
  const std::string modelAt = childPointer(at, "model");
  if (!j["model"].is_string()) {
    errors_.fail(file, modelAt, "expected a model file name, got " + describeJson(j["model"]));
    return nullptr;
  }
  if (j.contains("prefab")) {
    errors_.fail(file, modelAt, "an object places a prefab or a model, not both");
    return nullptr;
  }
  const std::string name = j["model"].get<std::string>();
  std::string reason;
  auto model = read(name, reason);
  if (!model) {
    errors_.fail(file, modelAt, reason);
    return nullptr;
  }
  // A component can name one of its materials (a lamp material whose glow it switches).
  for (const auto& m : model->materials)
    if (m) engine_.scene().assets.emplace(m->name, m);
  // The file's stem is passed as the name: "props/lamp.glb" gives "lamp".
  return instantiateModel(engine_, *model, parent, fs::path(name).stem().string());
}

}  // namespace ws
