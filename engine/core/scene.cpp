/*
 * Keeps the scene's root list, its depth-first object list and a program-wide register of settings
 * keys. The object list is rebuilt from the roots only while orderDirty_ is set. The register is
 * shared by all scenes, sorted and free of duplicates.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/json.h"

namespace ws {

namespace {
// Built on first use, so modules can declare keys from static initialisers in whatever order those
// run.
std::vector<std::string>& declaredSettings() {
  static std::vector<std::string> keys;
  return keys;
}
}  // namespace

Scene::Scene() : settings_(std::make_unique<Json>()) {}
Scene::~Scene() = default;

void Scene::declareSettings(std::initializer_list<const char*> keys) {
  auto& known = declaredSettings();
  for (const char* k : keys)
    if (std::find(known.begin(), known.end(), k) == known.end()) known.emplace_back(k);
  std::sort(known.begin(), known.end());
}

bool Scene::readsSetting(std::string_view key) {
  const auto& known = declaredSettings();
  return std::find(known.begin(), known.end(), key) != known.end();
}

std::string Scene::settingsRead() {
  std::string out;
  for (const std::string& k : declaredSettings()) out += (out.empty() ? "" : ", ") + k;
  return out;
}

std::vector<GameObject*> Scene::rootObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (Transform* t : roots_) out.push_back(&t->gameObject());
  return out;
}

void Scene::removeRoot(Transform* t) {
  roots_.erase(std::remove(roots_.begin(), roots_.end(), t), roots_.end());
}

namespace {
void appendDepthFirst(Transform& t, std::vector<GameObject*>& out) {
  out.push_back(&t.gameObject());
  for (Transform* c : t.children()) appendDepthFirst(*c, out);
}
}  // namespace

// The result refers to the member that the next rebuild clears, so copy it before a loop that
// changes the tree and asks again.
const std::vector<GameObject*>& Scene::objectsInOrder() {
  if (orderDirty_) {
    order_.clear();
    order_.reserve(objects_.size());
    for (Transform* r : roots_) appendDepthFirst(*r, order_);
    orderDirty_ = false;
  }
  return order_;
}

}  // namespace ws
