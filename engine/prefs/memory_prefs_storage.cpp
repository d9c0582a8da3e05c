/*
 * Keeps pref entries in a map by key, so load returns them in key order and each write, erase or
 * flush succeeds at once without setting the error text.
 */
#include "engine/prefs/memory_prefs_storage.h"

namespace ws {

MemoryPrefsStorage::MemoryPrefsStorage(std::vector<PrefEntry> initial) {
  // When two entries share a key the later one wins.
  for (auto& e : initial) entries_[e.key] = std::move(e);
}

std::vector<PrefEntry> MemoryPrefsStorage::load() {
  std::vector<PrefEntry> out;
  out.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) out.push_back(entry);
  return out;
}

bool MemoryPrefsStorage::write(const PrefEntry& entry, std::string&) {
  entries_[entry.key] = entry;
  return true;
}

bool MemoryPrefsStorage::erase(const std::string& key, std::string&) {
  entries_.erase(key);
  return true;
}

bool MemoryPrefsStorage::eraseAll(std::string&) {
  entries_.clear();
  return true;
}

bool MemoryPrefsStorage::flush(std::string&) { return true; }

}  // namespace ws
