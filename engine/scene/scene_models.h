#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/json.h"

namespace ws {

class Engine;
class GameObject;
class SceneErrors;
struct Model;

// The model files one scene build places: each read once, its meshes, materials and pictures
// made assets of the scene (by FILE/NAME) so that fields can name them.
class SceneModels {
 public:
  SceneModels(Engine& engine, SceneErrors& errors, std::string folder, std::string assetsDir)
      : engine_(engine),
        errors_(errors),
        folder_(std::move(folder)),
        assetsDir_(std::move(assetsDir)) {}

  // The top object of the model the entry `j` (at `at` in `file`) places under `parent`, one
  // object a node; null with the error noted.
  GameObject* place(const Json& j, const std::string& file, const std::string& at,
                    GameObject* parent);

 private:
  std::shared_ptr<Model> read(const std::string& name, std::string& reason);

  Engine& engine_;
  SceneErrors& errors_;
  std::string folder_;
  std::string assetsDir_;
  std::map<std::string, std::shared_ptr<Model>> models_;  // by resolved path
};

}  // namespace ws
