#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/prefs_storage.h"

namespace ws {

// Lives as long as the process: the store of unit tests and the fallback when no file works.
class MemoryPrefsStorage final : public PrefsStorage {
 public:
  MemoryPrefsStorage() = default;
  explicit MemoryPrefsStorage(std::vector<PrefEntry> initial);

  std::vector<PrefEntry> load() override;
  bool write(const PrefEntry& entry, std::string& error) override;
  bool erase(const std::string& key, std::string& error) override;
  bool eraseAll(std::string& error) override;
  bool flush(std::string& error) override;
  bool persistent() const override { return false; }
  std::string location() const override { return {}; }

 private:
  std::map<std::string, PrefEntry> entries_;
};

}  // namespace ws
