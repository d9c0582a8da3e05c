#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace ws {

class SceneErrors;

// The prefab files one scene build expands: each read once, refused when it includes itself
// or nests too deep (expanding it again would only repeat the same tree), its assets made once
// for all its instances.
class ScenePrefabs {
 public:
  ScenePrefabs(SceneErrors& errors, std::string folder, std::string assetsDir)
      : errors_(errors), folder_(std::move(folder)), assetsDir_(std::move(assetsDir)) {}

  // The prefab document the instance entry `j` (at `at` in `file`) names, ready to expand,
  // with its file in `path`; null with the error noted.
  const Json* open(const Json& j, const std::string& file, const std::string& at,
                   std::string& path);
  // True the first time a prefab file's assets are asked for.
  bool firstAssets(const std::string& path) { return withAssets_.insert(path).second; }

  // Brackets the building of one instance of the prefab in `path`.
  void enter(const std::string& path) { expanding_.push_back(path); }
  void leave() { expanding_.pop_back(); }

 private:
  const Json* read(const std::string& name, std::string& path, std::string& reason);

  SceneErrors& errors_;
  std::string folder_;
  std::string assetsDir_;
  std::map<std::string, Json> documents_;  // node-based: values stay put while fields wait
  std::set<std::string> withAssets_;       // prefab files whose assets exist
  std::vector<std::string> expanding_;     // prefab files being built, outermost first
};

}  // namespace ws
