#pragma once
// The saved store: int and float values by text key, kept across runs.
//
// Reads come from memory. Every write is visible at once and committed to the file at once,
// so a killed process loses nothing; save() and closing also force the file onto the disk.
// An unreadable file is moved aside with one warning and the store starts empty; when no
// file can be used at all the store keeps working in memory and says so in the log.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/service.h"
#include "engine/prefs/pref_entry.h"

namespace ws {

class Engine;
class PrefsStorage;

class Prefs final : public Service {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  // In memory only: what engine.require<Prefs>() gives, so tests need no file.
  explicit Prefs(Engine& engine);
  Prefs(Engine& engine, std::unique_ptr<PrefsStorage> storage);
  ~Prefs() override;

  // The file-backed store of DIR/prefs.sqlite (defaultSaveDir() when `dir` is empty), made
  // the engine's store. A store already in the engine is switched to the file in place, so
  // references to it stay valid; what it held in memory is replaced by the file's values.
  static Prefs& open(Engine& engine, const std::string& dir);

  // Absent keys, and keys of the other kind, read 0.
  int getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  bool hasKey(std::string_view key) const;
  PrefKind kind(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();
  // Forces every write so far onto the disk.
  void save();

  // Every key with its value, ordered by key.
  std::vector<PrefEntry> all() const;
  // False when the values live only as long as the process.
  bool persistent() const;

 private:
  void attach(std::unique_ptr<PrefsStorage> storage);
  void write(const PrefEntry& entry);
  void reportFailure(const std::string& action, const std::string& error);

  Engine& engine_;
  std::unique_ptr<PrefsStorage> storage_;
  // Counts faults and says which of them to report: the 1st, 2nd, 4th, 8th...
  struct FaultCount {
    long long count = 0;
    bool due() {
      ++count;
      return (count & (count - 1)) == 0;
    }
  };

  std::map<std::string, PrefEntry, std::less<>> cache_;
  FaultCount failures_;
  FaultCount refusals_;
};

}  // namespace ws
