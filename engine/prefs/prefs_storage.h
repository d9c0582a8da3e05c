#pragma once
#include <string>
#include <vector>

#include "engine/prefs/pref_entry.h"

namespace ws {

// Where the store keeps its values. Each call is committed when it returns true; on false,
// `error` says what failed.
class PrefsStorage {
 public:
  virtual ~PrefsStorage() = default;
  virtual std::vector<PrefEntry> load() = 0;
  virtual bool write(const PrefEntry& entry, std::string& error) = 0;
  virtual bool erase(const std::string& key, std::string& error) = 0;
  virtual bool eraseAll(std::string& error) = 0;
  // Forces everything committed so far onto the disk.
  virtual bool flush(std::string& error) = 0;
  virtual bool persistent() const = 0;
  // The file behind the store, for messages; empty when in memory.
  virtual std::string location() const = 0;
};

}  // namespace ws
