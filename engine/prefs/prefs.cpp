/*
 * Opens the save file, falling back to memory when it cannot be used, and serves reads from a
 * cache of its entries. openFile picks the storage, attach fills the cache from it, and from then
 * on getters look at the cache alone while setters and deletes change the cache first and the
 * storage second. A storage failure therefore never undoes a change for the current run; it goes
 * to reportFailure, which logs a thinning share of them. storage_ must be non-null from
 * construction on, since save, write and the deletes use it unchecked.
 */
#include "engine/prefs/prefs.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/engine.h"
#include "engine/prefs/memory_prefs_storage.h"
#include "engine/prefs/save_dir.h"
#include "engine/prefs/sqlite_prefs_storage.h"

namespace ws {
namespace {

static_assert(sizeof(int) == 4, "stored integers are 32-bit");

constexpr const char* kMemoryOnly = "; progress of this run is kept in memory only";

void reportSkipped(Log& log, const std::string& path, const std::vector<std::string>& skipped) {
  for (const std::string& row : skipped)
    log.warning("prefs: save file '" + path + "': skipped one value: " + row);
}

// Returns a usable storage on every path, so callers need no null check: the SQLite one only for
// status Ok, otherwise a memory one, filled with the file's values if they could at least be read.
std::unique_ptr<PrefsStorage> openFile(Log& log, const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // A folder that already exists sets no error, so this branch means it really could not be made.
  if (ec) {
    log.error("prefs: cannot create save folder '" + dir + "': " + ec.message() + kMemoryOnly);
    return std::make_unique<MemoryPrefsStorage>();
  }
  const std::string path = (std::filesystem::path(dir) / Prefs::kFileName).string();
  using Status = SqlitePrefsStorage::Status;
  auto result = SqlitePrefsStorage::open(path);
  if (result.status == Status::Corrupt) {
    std::string movedTo;
    std::string moveError;
    if (!SqlitePrefsStorage::moveAside(path, movedTo, moveError)) {
      log.error("prefs: save file '" + path + "' is unreadable (" + result.error +
                ") and could not be moved aside (" + moveError + ")" + kMemoryOnly);
      return std::make_unique<MemoryPrefsStorage>();
    }
    log.warning("prefs: save file '" + path + "' is unreadable (" + result.error +
                "); moved it to '" + movedTo + "' and started with an empty store");
    // Opened again only once, after the bad file is out of the way. If this attempt also ends
    // Corrupt, nothing more is moved and the switch below falls through to the memory store.
    result = SqlitePrefsStorage::open(path);
  }
  if (result.status == Status::Unavailable) {
    // A folder the game may not write into still holds the player's values: read them.
    auto readOnly = SqlitePrefsStorage::openReadOnly(path);
    if (readOnly.status == Status::ReadOnly) {
      // The reason why writing failed comes first. With a full disk it is enough by itself;
      // otherwise the text from the read-only attempt is appended.
      readOnly.error = result.error + (result.diskFull ? "" : "; " + readOnly.error);
      readOnly.diskFull = result.diskFull;
      result = std::move(readOnly);
    }
  }
  // By now result may come from the second or the read-only attempt, so the rows reported are
  // those skipped by the attempt whose values are used.
  reportSkipped(log, path, result.skipped);
  switch (result.status) {
    case Status::Ok:
      return std::move(result.storage);
    case Status::ReadOnly:
      if (result.diskFull)
        log.error("prefs: " + std::string(SqlitePrefsStorage::kDiskFull) + ": save file '" + path +
                  "' cannot be written (" + result.error + "); its values are loaded" +
                  kMemoryOnly);
      else
        log.error("prefs: save file '" + path + "' is read-only (" + result.error +
                  "); its values are loaded" + kMemoryOnly);
      // The entries move into memory and the file is left alone, so later writes succeed without
      // reaching it.
      return std::make_unique<MemoryPrefsStorage>(std::move(result.entries));
    case Status::Corrupt:
    case Status::Unavailable:
      break;
  }
  log.error("prefs: cannot open save file '" + path + "' (" + result.error + ")" + kMemoryOnly);
  return std::make_unique<MemoryPrefsStorage>();
}

}  // namespace

Prefs::Prefs(Engine& engine) : Prefs(engine, std::make_unique<MemoryPrefsStorage>()) {}

Prefs::Prefs(Engine& engine, std::unique_ptr<PrefsStorage> storage) : engine_(engine) {
  attach(std::move(storage));
}

// A failing flush is logged through engine_, so the engine's log must still be alive when this
// runs.
Prefs::~Prefs() { save(); }

Prefs& Prefs::open(Engine& engine, const std::string& dir) {
  auto storage = openFile(engine.log(), dir.empty() ? defaultSaveDir() : dir);
  if (Prefs* existing = engine.find<Prefs>()) {
    existing->attach(std::move(storage));
    return *existing;
  }
  return engine.install(std::make_unique<Prefs>(engine, std::move(storage)));
}

// The old storage is flushed before it is replaced, and the cache is rebuilt from the new one
// alone. The failure count restarts because it belonged to the old storage; refusals_ keeps
// counting, as refused values never depend on the storage.
void Prefs::attach(std::unique_ptr<PrefsStorage> storage) {
  if (storage_) save();
  storage_ = std::move(storage);
  cache_.clear();
  for (auto& entry : storage_->load()) {
    // Copied out first, because the entry holding this key is moved from in the same call that
    // uses it.
    std::string key = entry.key;
    cache_.insert_or_assign(std::move(key), std::move(entry));
  }
  failures_ = {};
}

int Prefs::getInt(std::string_view key) const {
  auto it = cache_.find(key);
  // The kind is checked before the field is read: after setFloat on a key, getInt gives 0, while
  // hasKey is still true.
  return it != cache_.end() && it->second.kind == PrefKind::Int ? it->second.intValue : 0;
}

float Prefs::getFloat(std::string_view key) const {
  auto it = cache_.find(key);
  return it != cache_.end() && it->second.kind == PrefKind::Float ? it->second.floatValue : 0.0f;
}

void Prefs::setInt(std::string_view key, int value) {
  PrefEntry entry{std::string(key), PrefKind::Int, value, 0.0f};
  write(entry);
}

void Prefs::setFloat(std::string_view key, float value) {
  // SQLite would store NaN as NULL and refuse the row; the last good value stays, here and
  // in the file alike.
  if (!std::isfinite(value)) {
    // due() also counts, so it runs for every refusal, logged or not. The third gives 3 & 2 = 2
    // and stays silent; the fourth gives 4 & 3 = 0 and is logged with a count of 4.
    if (refusals_.due())
      engine_.log().warning("prefs: refused to store " +
                            std::string(value != value ? "NaN" : "an infinite value") + " in '" +
                            std::string(key) + "'; it keeps its last value (" +
                            std::to_string(refusals_.count) + " refused so far)");
    return;
  }
  PrefEntry entry{std::string(key), PrefKind::Float, 0, value};
  write(entry);
}

bool Prefs::hasKey(std::string_view key) const { return cache_.find(key) != cache_.end(); }

PrefKind Prefs::kind(std::string_view key) const {
  auto it = cache_.find(key);
  return it == cache_.end() ? PrefKind::None : it->second.kind;
}

void Prefs::deleteKey(std::string_view key) {
  auto it = cache_.find(key);
  // An absent key returns here without touching the storage.
  if (it == cache_.end()) return;
  const std::string owned(key);
  cache_.erase(it);
  std::string error;
  if (!storage_->erase(owned, error)) reportFailure("delete '" + owned + "'", error);
}

void Prefs::deleteAll() {
  cache_.clear();
  std::string error;
  if (!storage_->eraseAll(error)) reportFailure("delete every key", error);
}

void Prefs::save() {
  std::string error;
  if (!storage_->flush(error)) reportFailure("save", error);
}

std::vector<PrefEntry> Prefs::all() const {
  std::vector<PrefEntry> out;
  out.reserve(cache_.size());
  for (const auto& [key, entry] : cache_) out.push_back(entry);
  return out;
}

bool Prefs::persistent() const { return storage_->persistent(); }

void Prefs::write(const PrefEntry& entry) {
  // The cache takes the value even when the file does not, so the run goes on consistently.
  auto it = cache_.find(entry.key);
  if (it == cache_.end())
    cache_.emplace(entry.key, entry);
  else
    it->second = entry;
  std::string error;
  if (!storage_->write(entry, error)) reportFailure("write '" + entry.key + "'", error);
}

// Every failure counts, and the 1st, 2nd, 4th, 8th... are said: a full disk would otherwise
// fill the log every frame, and a fault that lasts must not go quiet after its first line.
void Prefs::reportFailure(const std::string& action, const std::string& error) {
  // Writes, deletes and saves share this one count, so a failed save after two failed writes is
  // the third failure and is not logged.
  if (!failures_.due()) return;
  engine_.log().error("prefs: cannot " + action + " in save file '" + storage_->location() +
                      "': " + error + " (" + std::to_string(failures_.count) +
                      " failed so far); later changes may be lost");
}

}  // namespace ws
