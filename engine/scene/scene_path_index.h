#pragma once
#include <string>
#include <unordered_map>

namespace ws {

class Engine;
class GameObject;

// Every object of the scene by its path, so resolving a scene's references is linear in their
// count. First in scene order wins, as Engine::findPath finds it.
class ScenePathIndex {
 public:
  // Indexes the scene as it stands. Sibling names that collide, and names holding the path
  // separator, are said once each in the log (naming `file`): such objects cannot all be
  // reached.
  void rebuild(Engine& engine, const std::string& file);
  GameObject* find(const std::string& path) const;

 private:
  std::unordered_map<std::string, GameObject*> paths_;
};

}  // namespace ws
