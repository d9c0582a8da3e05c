/*
 * Maps object paths such as "Car/Wheel" to the objects of the running scene. rebuild() walks the
 * tree, fills the map and logs names that make paths ambiguous. find() only reads the map, so it
 * answers for the tree as it stood at the last rebuild.
 */
#include "engine/scene/scene_path_index.h"

#include <functional>
#include <set>
#include <vector>

#include "engine/core/engine.h"

namespace ws {

namespace {
// A file of thousands of clashing names gets a few lines and a count, not a line each.
constexpr std::size_t kMaxNameWarnings = 20;
}  // namespace

void ScenePathIndex::rebuild(Engine& engine, const std::string& file) {
  paths_.clear();
  struct Entry {
    GameObject* object;
    std::string path;
    int index;  // among its siblings
  };
  std::vector<Entry> stack;
  const auto& roots = engine.scene().rootTransforms();
  // Pushed last to first so the stack pops them first to last. Children are pushed the same way,
  // so objects are visited in hierarchy order, which settles who is first when paths clash.
  for (int i = static_cast<int>(roots.size()) - 1; i >= 0; --i)
    stack.push_back({&roots[i]->gameObject(), roots[i]->gameObject().name, i});
  std::set<std::string> warned;
  int unsaid = 0;
  // Warns once per path, whatever the cause. `text` is a function so that unprinted messages are
  // never built: 25 bad paths log 20 lines and a count of 5.
  const auto warn = [&](const std::string& path, const std::function<std::string()>& text) {
    if (!warned.insert(path).second) return;
    if (warned.size() <= kMaxNameWarnings)
      engine.log().warning(file + ": " + text());
    else
      ++unsaid;
  };
  while (!stack.empty()) {
    Entry e = std::move(stack.back());
    stack.pop_back();
    // A child of A named "B/C" gets the same key as C under B under A.
    if (e.object->name.find('/') != std::string::npos)
      warn(e.path,
           [&] { return "object '" + e.path + "' has a '/' in its name; a path cannot reach it"; });
    // emplace leaves an existing entry alone, so the earlier object keeps the path.
    if (const auto [first, added] = paths_.emplace(e.path, e.object); !added) {
      warn(e.path, [&, first = first->second] {
        GameObject* parent = e.object->parent();
        const std::string both =
            std::to_string(first->transform().siblingIndex()) + " and " + std::to_string(e.index);
        return "objects share the path '" + e.path + "' (" +
               (parent ? "children " + both + " of '" + parent->path() + "'"
                       : "root objects " + both) +
               "); references and paths find the first";
      });
    }
    const int n = e.object->childCount();
    for (int i = n - 1; i >= 0; --i) {
      GameObject* c = e.object->child(i);
      stack.push_back({c, e.path + "/" + c->name, i});
    }
  }
  if (unsaid > 0)
    engine.log().warning(file + ": " + std::to_string(unsaid) +
                         " more objects whose names clash or hold a '/'");
}

GameObject* ScenePathIndex::find(const std::string& path) const {
  auto it = paths_.find(path);
  return it == paths_.end() ? nullptr : it->second;
}

}  // namespace ws
