/*
 * Collects model builders from static initialisers into one list, kept in a function-local static
 * so that it exists whichever initialiser runs first, and hands out sorted copies.
 */
#include "registry.h"

#include <algorithm>

namespace modelgen {
namespace {

std::vector<ModelEntry>& entries() {
  static std::vector<ModelEntry> list;
  return list;
}

}  // namespace

Registration::Registration(const char* name, Model (*build)()) {
  entries().push_back({name, build});
}

std::vector<ModelEntry> registeredModels() {
  std::vector<ModelEntry> list = entries();
  std::sort(list.begin(), list.end(),
            [](const ModelEntry& a, const ModelEntry& b) { return a.name < b.name; });
  return list;
}

}  // namespace modelgen
