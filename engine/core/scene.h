#pragma once
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json_fwd.h"

namespace ws {

class Asset;
class GameObject;
class Transform;

// The objects of the loaded scene, in tree order, and its named assets.
class Scene {
 public:
  std::string name;
  std::string file;  // the file it came from, if any
  std::map<std::string, std::shared_ptr<Asset>> assets;
  // The JSON pointer of each object written in the scene file itself (not built inside a
  // prefab or model), by instance id: where the editor writes that object's changes.
  std::map<int, std::string> entryPointers;

  Scene();
  ~Scene();
  // The scene file's "settings", for the modules that read them.
  Json& settings() { return *settings_; }
  const Json& settings() const { return *settings_; }

  std::vector<Transform*>& rootTransforms() { return roots_; }
  std::vector<GameObject*> rootObjects() const;
  // Every object, depth first in scene order.
  const std::vector<GameObject*>& objectsInOrder();
  std::size_t objectCount() const { return objects_.size(); }

  // The "settings" keys that some module of the program reads, each declared by its module
  // (once, at start-up); a scene that sets any other is told that nothing reads it.
  static void declareSettings(std::initializer_list<const char*> keys);
  static bool readsSetting(std::string_view key);
  static std::string settingsRead();  // "fixedStep, fog, ..." for messages

  // Grows whenever an object of any scene is created, destroyed, moved in the tree or
  // reordered, so that what follows from the tree can be kept until it changes.
  static uint64_t treeVersion() { return treeVersion_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class GameObject;
  void addRoot(Transform* t) { roots_.push_back(t); }
  void removeRoot(Transform* t);
  void markOrderDirty() {
    orderDirty_ = true;
    ++treeVersion_;
  }

  std::unique_ptr<Json> settings_;  // behind a pointer: readers of this header need no JSON
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<GameObject*> order_;
  bool orderDirty_ = true;
  static inline uint64_t treeVersion_ = 0;
};

}  // namespace ws
