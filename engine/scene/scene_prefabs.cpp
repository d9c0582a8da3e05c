/*
 * Turns the prefab name in an instance entry into a parsed document ready to expand. open checks
 * the entry, read resolves the name to a file and keeps each parsed document by its path, and open
 * then refuses cycles and excess depth by looking at expanding_, which callers maintain with enter
 * and leave around each build. A refusal is noted in errors_ and gives null.
 */
#include "engine/scene/scene_prefabs.h"

#include <filesystem>

#include "engine/core/reflection.h"
#include "engine/scene/json_file.h"
#include "engine/scene/scene_errors.h"
#include "engine/scene/scene_file_policy.h"

namespace ws {

namespace fs = std::filesystem;

namespace {
constexpr int kMaxPrefabDepth = 16;
}  // namespace

const Json* ScenePrefabs::read(const std::string& name, std::string& path, std::string& reason) {
  // "wheel" becomes "prefabs/wheel.json", while "props/wheel.json" is used as written.
  const std::string relative = name.ends_with(".json") ? name : "prefabs/" + name + ".json";
  std::string refused;
  auto found = resolveSceneFile(relative, folder_, assetsDir_, refused);
  if (!found) {
    reason = "missing prefab '" + name + "' (" + refused + ")";
    return nullptr;
  }
  path = *found;
  // Looked up by resolved path, so names that resolve to one file share a document. A failed read
  // is not kept and is tried again next time.
  auto it = documents_.find(path);
  if (it != documents_.end()) return &it->second;
  auto doc = readJsonFile(path, reason);
  if (!doc) return nullptr;
  return &documents_.emplace(path, std::move(*doc)).first->second;
}

const Json* ScenePrefabs::open(const Json& j, const std::string& file, const std::string& at,
                               std::string& path) {
  const std::string prefabAt = childPointer(at, "prefab");
  if (!j["prefab"].is_string()) {
    errors_.fail(file, prefabAt, "expected a prefab name, got " + describeJson(j["prefab"]));
    return nullptr;
  }
  const std::string name = j["prefab"].get<std::string>();
  std::string reason;
  const Json* doc = read(name, path, reason);
  if (!doc) {
    errors_.fail(file, prefabAt, reason);
    return nullptr;
  }
  // Refused at its first repeat.
  for (const std::string& open : expanding_)
    if (open == path) {
      // With car and then wheel being built, a wheel that names car gives "car > wheel > car".
      std::string chain;
      for (const std::string& p : expanding_) chain += fs::path(p).stem().string() + " > ";
      errors_.fail(file, prefabAt, "prefab '" + name + "' includes itself (" + chain + name + ")");
      return nullptr;
    }
  // With 16 prefabs already open, the 17th is refused.
  if (static_cast<int>(expanding_.size()) >= kMaxPrefabDepth) {
    errors_.fail(file, prefabAt,
                 "prefabs nested deeper than " + std::to_string(kMaxPrefabDepth) + " levels");
    return nullptr;
  }
  if (!doc->is_object()) {
    // Noted against the prefab's own file rather than the entry that names it.
    errors_.fail(path, "", "a prefab is one object, got " + describeJson(*doc));
    return nullptr;
  }
  return doc;
}

}  // namespace ws
