#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/core/service.h"

namespace ws {

class Engine;

// The scene manager: finds scene files by name and loads them through the scene builder.
// A name is looked up beside the first scene file loaded, then in assets/scenes/; a name may
// also be a path to a .json file.
class SceneFiles : public Service {
 public:
  explicit SceneFiles(Engine& engine) : engine_(engine) {}

  // Makes this the engine's scene loader; `assetsDir` holds scenes/, prefabs/ and the files
  // that scenes name.
  static SceneFiles& install(Engine& engine, const std::string& assetsDir);

  void setAssetsDir(std::string dir) { assetsDir_ = std::move(dir); }
  const std::string& assetsDir() const { return assetsDir_; }

  // The file a scene name or path stands for, or nullopt.
  std::optional<std::string> locate(const std::string& nameOrPath) const;
  // Why locate() finds nothing: where it looked, or the system's reason for a file it cannot use.
  std::string missing(const std::string& nameOrPath) const;
  // Replaces the current scene; on failure the current scene stays and `error` says why.
  bool load(const std::string& nameOrPath, std::string& error);

 private:
  Engine& engine_;
  std::string assetsDir_;
  std::string firstFolder_;
  // Scenes that give themselves a "name" other than their file's stem, so a reload finds them.
  std::map<std::string, std::string> loadedFiles_;
};

}  // namespace ws
