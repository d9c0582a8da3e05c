#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace ws {

class Asset;
class GameObject;
class Transform;

// The objects of the loaded scene, in tree order, and its named assets.
class Scene {
 public:
  std::string name;
  std::string file;  // the file it came from, if any
  Json settings;     // the scene file's "settings", for the modules that read them
  std::map<std::string, std::shared_ptr<Asset>> assets;

  std::vector<Transform*>& rootTransforms() { return roots_; }
  std::vector<GameObject*> rootObjects() const;
  // Every object, depth first in scene order.
  const std::vector<GameObject*>& objectsInOrder();
  std::size_t objectCount() const { return objects_.size(); }

 private:
  friend class Engine;
  friend class Transform;
  friend class GameObject;
  void addRoot(Transform* t) { roots_.push_back(t); }
  void removeRoot(Transform* t);
  void markOrderDirty() { orderDirty_ = true; }

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<GameObject*> order_;
  bool orderDirty_ = true;
};

}  // namespace ws
