#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/prefs_storage.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ws {

// The store's file: one SQLite database in WAL mode, every write its own transaction, so a
// killed process loses nothing and a crash never leaves a half-written file.
class SqlitePrefsStorage final : public PrefsStorage {
 public:
  enum class Status {
    Ok,
    Corrupt,      // not a store, damaged, or another schema: move it aside and start afresh
    ReadOnly,     // readable but not writable: `entries` holds what it had
    Unavailable,  // cannot be opened at all (permissions, locked, I/O): leave it alone
  };
  struct OpenResult {
    Status status = Status::Unavailable;
    std::unique_ptr<SqlitePrefsStorage> storage;  // set when Ok
    std::vector<PrefEntry> entries;               // set when ReadOnly
    std::string error;
    // Rows that could not be read, one line each naming its key; the others load.
    std::vector<std::string> skipped;
    bool diskFull = false;  // what failed was a write to a full disk
  };
  static constexpr const char* kDiskFull = "the disk is full";

  static OpenResult open(const std::string& path);
  // The file as it is, never written: for a folder the game may not write into. Ok gives
  // ReadOnly with the entries.
  static OpenResult openReadOnly(const std::string& path);

  // Renames a damaged file, with its -wal and -shm, to PATH.corrupt-N (the first N free),
  // keeping the pair openable together. Returns the new name of the main file.
  static bool moveAside(const std::string& path, std::string& movedTo, std::string& error);

  ~SqlitePrefsStorage() override;
  SqlitePrefsStorage(const SqlitePrefsStorage&) = delete;
  SqlitePrefsStorage& operator=(const SqlitePrefsStorage&) = delete;

  std::vector<PrefEntry> load() override;
  bool write(const PrefEntry& entry, std::string& error) override;
  bool erase(const std::string& key, std::string& error) override;
  bool eraseAll(std::string& error) override;
  bool flush(std::string& error) override;
  bool persistent() const override { return true; }
  std::string location() const override { return path_; }

 private:
  SqlitePrefsStorage(sqlite3* db, std::string path);
  bool prepareStatements(std::string& error);
  bool run(sqlite3_stmt* statement, std::string& error);
  bool checkpoint(int mode, std::string& error);
  static int journalGrew(void* self, sqlite3* db, const char* name, int pages);

  sqlite3* db_ = nullptr;
  std::string path_;
  std::vector<PrefEntry> loaded_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* eraseAll_ = nullptr;
  int pageSize_ = 0;
  int journalPages_ = 0;  // frames in the journal after the last commit
};

}  // namespace ws
