#include "engine/prefs/sqlite_prefs_storage.h"

#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/prefs/journal_policy.h"

namespace ws {
namespace {

constexpr int kApplicationId = 0x57535046;  // "WSPF": tells our store from any other database
constexpr int kSchemaVersion = 1;
constexpr int kBusyTimeoutMs = 2000;
constexpr int kKindInt = 1;
constexpr int kKindFloat = 2;

const char* kCreateSchema =
    "BEGIN;"
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)"
    " WITHOUT ROWID;"
    "PRAGMA application_id = 1465077830;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(kApplicationId == 1465077830);

bool isCorruption(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// SQLite says "disk I/O error" for a full disk met while it sets up its journal's index.
bool diskFull(sqlite3* db, int rc) {
  const int err = db ? sqlite3_system_errno(db) : 0;
  return (rc & 0xff) == SQLITE_FULL || err == ENOSPC || err == EDQUOT;
}

std::string describe(sqlite3* db, int rc) {
  if (diskFull(db, rc))
    return std::string(SqlitePrefsStorage::kDiskFull) + " (" + sqlite3_errstr(rc) + ")";
  std::string text = sqlite3_errstr(rc);
  if (db) {
    const char* message = sqlite3_errmsg(db);
    if (message && text != message) text += std::string(": ") + message;
  }
  return text;
}

// Closes the connection unless it is handed on.
struct DbGuard {
  sqlite3* db = nullptr;
  ~DbGuard() {
    if (db) sqlite3_close(db);
  }
  sqlite3* release() {
    sqlite3* d = db;
    db = nullptr;
    return d;
  }
};

struct StatementGuard {
  sqlite3_stmt* statement = nullptr;
  ~StatementGuard() { sqlite3_finalize(statement); }
};

using Result = SqlitePrefsStorage::OpenResult;
using Status = SqlitePrefsStorage::Status;

Result fail(Status status, std::string error) {
  Result r;
  r.status = status;
  r.error = std::move(error);
  return r;
}

Result failFrom(sqlite3* db, int rc, const std::string& doing) {
  Result r = fail(isCorruption(rc) ? Status::Corrupt : Status::Unavailable,
                  doing + ": " + describe(db, rc));
  r.diskFull = diskFull(db, rc);
  return r;
}

// Runs a statement that returns at most one integer or text row.
int queryInt(sqlite3* db, const char* sql, int& out) {
  StatementGuard s;
  int rc = sqlite3_prepare_v2(db, sql, -1, &s.statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(s.statement);
  if (rc == SQLITE_ROW) {
    out = sqlite3_column_int(s.statement, 0);
    return SQLITE_OK;
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// quick_check answers "ok" or one line per fault; the first fault is reason enough.
int quickCheck(sqlite3* db, std::string& fault) {
  StatementGuard s;
  int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &s.statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(s.statement);
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_OK : rc;
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s.statement, 0));
  if (!text || std::string(text) != "ok") fault = text ? text : "integrity check failed";
  return SQLITE_OK;
}

bool readEntry(sqlite3_stmt* s, PrefEntry& entry, std::string& error) {
  const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  const int keyBytes = sqlite3_column_bytes(s, 0);
  if (sqlite3_column_type(s, 0) != SQLITE_TEXT || !key) {
    error = "a key that is not text";
    return false;
  }
  entry.key.assign(key, static_cast<std::size_t>(keyBytes));
  const int kind = sqlite3_column_int(s, 1);
  const int type = sqlite3_column_type(s, 2);
  if (kind == kKindInt && type == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_column_int64(s, 2);
    if (v < INT_MIN || v > INT_MAX) {
      error = "key '" + entry.key + "' holds an integer out of 32-bit range";
      return false;
    }
    entry.kind = PrefKind::Int;
    entry.intValue = static_cast<int>(v);
    return true;
  }
  if (kind == kKindFloat && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
    entry.kind = PrefKind::Float;
    entry.floatValue = static_cast<float>(sqlite3_column_double(s, 2));
    return true;
  }
  error = "key '" + entry.key + "' holds a value of unknown kind";
  return false;
}

// A row that cannot be read is skipped with a line naming its key: one bad value must not
// cost the player every other one.
int readEntries(sqlite3* db, std::vector<PrefEntry>& out, std::vector<std::string>& skipped) {
  StatementGuard s;
  int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs ORDER BY key", -1,
                              &s.statement, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(s.statement)) == SQLITE_ROW) {
    PrefEntry entry;
    std::string error;
    if (readEntry(s.statement, entry, error))
      out.push_back(std::move(entry));
    else
      skipped.push_back(std::move(error));
  }
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// SQLite deletes a -wal beside a main file it cannot read as a database; a file that is not
// one is told apart first, so that the whole set is moved aside as it was found. An empty
// file is a store only while a journal beside it holds what was written (a first run killed
// before its first checkpoint); alone it is what a full disk or a crash of the file system
// leaves of a store, and it is named like every other damaged file.
bool lacksDatabaseHeader(const std::string& path, std::string& why) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return false;  // missing or unreadable: SQLite says which
  char header[16] = {};
  file.read(header, sizeof header);
  const auto got = file.gcount();
  if (got == 0) {
    std::error_code ec;
    const auto journal = std::filesystem::file_size(path + "-wal", ec);
    if (!ec && journal > 0) return false;
    why = "an empty file (0 bytes)";
    return true;
  }
  why = "not a database file";
  return got < static_cast<std::streamsize>(sizeof header) ||
         std::memcmp(header, "SQLite format 3", sizeof header) != 0;
}

// A file name as a URI path: the characters URIs give a meaning to are escaped.
std::string uriPath(const std::string& path) {
  std::string out;
  for (unsigned char c : path) {
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

}  // namespace

Result SqlitePrefsStorage::open(const std::string& path) {
  if (std::string why; lacksDatabaseHeader(path, why)) return fail(Status::Corrupt, why);
  DbGuard guard;
  int rc =
      sqlite3_open_v2(path.c_str(), &guard.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) return failFrom(guard.db, rc, "cannot open");
  sqlite3_extended_result_codes(guard.db, 1);
  sqlite3_busy_timeout(guard.db, kBusyTimeoutMs);
  sqlite3* db = guard.db;

  // Touches the header first, so a file that is not a database is told apart from one
  // that cannot be written.
  int objects = 0;
  rc = queryInt(db, "SELECT count(*) FROM sqlite_master", objects);
  if (rc != SQLITE_OK) return failFrom(db, rc, "cannot read");
  // WAL: a commit is one append, and a torn append is dropped on the next open.
  if (sqlite3_db_readonly(db, "main") != 1) {
    rc = sqlite3_exec(db, "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL", nullptr,
                      nullptr, nullptr);
    if (rc != SQLITE_OK) return failFrom(db, rc, "cannot set up the journal");
  }
  std::string fault;
  rc = quickCheck(db, fault);
  if (rc != SQLITE_OK) return failFrom(db, rc, "cannot check");
  if (!fault.empty()) return fail(Status::Corrupt, "damaged: " + fault);

  int applicationId = 0;
  int version = 0;
  if ((rc = queryInt(db, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
      (rc = queryInt(db, "PRAGMA user_version", version)) != SQLITE_OK)
    return failFrom(db, rc, "cannot read the schema");

  const bool fresh = objects == 0 && applicationId == 0 && version == 0;
  const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
  if (fresh && !readOnly) {
    rc = sqlite3_exec(db, kCreateSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
      return failFrom(db, rc, "cannot create the store");
    }
  } else if (!fresh && applicationId != kApplicationId) {
    return fail(Status::Corrupt, "not a store of this game");
  } else if (!fresh && version != kSchemaVersion) {
    return fail(Status::Corrupt, "store schema version " + std::to_string(version) + ", expected " +
                                     std::to_string(kSchemaVersion));
  }

  std::vector<PrefEntry> entries;
  std::vector<std::string> skipped;
  if (!fresh) {
    rc = readEntries(db, entries, skipped);
    if (rc == SQLITE_ERROR) return fail(Status::Corrupt, "wrong schema: " + describe(db, rc));
    if (rc != SQLITE_OK) return failFrom(db, rc, "cannot read the values");
  }
  if (readOnly) {
    Result r = fail(Status::ReadOnly, "the file is read-only");
    r.entries = std::move(entries);
    r.skipped = std::move(skipped);
    return r;
  }

  std::unique_ptr<SqlitePrefsStorage> storage(new SqlitePrefsStorage(guard.release(), path));
  std::string error;
  if (!storage->prepareStatements(error)) return fail(Status::Unavailable, error);
  // Our own hook replaces SQLite's checkpoint every 1000 pages, which lets the journal grow
  // to megabytes beside a store of a few kilobytes.
  sqlite3_wal_hook(db, &SqlitePrefsStorage::journalGrew, storage.get());
  queryInt(db, "PRAGMA page_size", storage->pageSize_);
  storage->loaded_ = std::move(entries);
  Result r;
  r.status = Status::Ok;
  r.storage = std::move(storage);
  r.skipped = std::move(skipped);
  return r;
}

Result SqlitePrefsStorage::openReadOnly(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return fail(Status::Unavailable, "no save file");
  // A journal left by a killed run holds committed values; it can be read only while its
  // index can be made. Without one, the file alone is the whole store and may be read as
  // an unchanging file.
  const bool journal = fs::file_size(path + "-wal", ec) > 0 && !ec;
  Result last;
  for (const char* mode : {"?mode=ro", "?mode=ro&immutable=1"}) {
    if (journal && std::strcmp(mode, "?mode=ro") != 0) break;
    DbGuard guard;
    const std::string uri = "file:" + uriPath(path) + mode;
    int rc =
        sqlite3_open_v2(uri.c_str(), &guard.db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) {
      sqlite3_extended_result_codes(guard.db, 1);
      int applicationId = 0;
      rc = queryInt(guard.db, "PRAGMA application_id", applicationId);
      if (rc == SQLITE_OK && applicationId != kApplicationId)
        return fail(Status::Corrupt, "not a store of this game");
      Result r;
      if (rc == SQLITE_OK) rc = readEntries(guard.db, r.entries, r.skipped);
      if (rc == SQLITE_OK) {
        r.status = Status::ReadOnly;
        r.error = "the save folder cannot be written";
        return r;
      }
    }
    last = failFrom(guard.db, rc, "cannot read");
  }
  return last;
}

bool SqlitePrefsStorage::moveAside(const std::string& path, std::string& movedTo,
                                   std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (int n = 1; n < 10000; ++n) {
    const std::string target = path + ".corrupt-" + std::to_string(n);
    if (fs::exists(target, ec) || fs::exists(target + "-wal", ec) ||
        fs::exists(target + "-shm", ec))
      continue;
    // The main file last: until it moves, a retry finds the whole set where it was.
    for (const char* suffix : {"-wal", "-shm"}) {
      if (!fs::exists(path + suffix, ec)) continue;
      fs::rename(path + suffix, target + suffix, ec);
      if (ec) {
        error = "cannot rename " + path + suffix + ": " + ec.message();
        return false;
      }
    }
    fs::rename(path, target, ec);
    if (ec) {
      error = "cannot rename " + path + ": " + ec.message();
      return false;
    }
    movedTo = target;
    return true;
  }
  error = "no free name for " + path + ".corrupt-N";
  return false;
}

SqlitePrefsStorage::SqlitePrefsStorage(sqlite3* db, std::string path)
    : db_(db), path_(std::move(path)) {}

SqlitePrefsStorage::~SqlitePrefsStorage() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  sqlite3_finalize(eraseAll_);
  // Closing the last connection checkpoints the journal into the file and syncs it.
  sqlite3_close(db_);
}

bool SqlitePrefsStorage::prepareStatements(std::string& error) {
  const struct {
    sqlite3_stmt** statement;
    const char* sql;
  } statements[] = {
      {&upsert_,
       "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&erase_, "DELETE FROM prefs WHERE key = ?1"},
      {&eraseAll_, "DELETE FROM prefs"},
  };
  for (const auto& s : statements) {
    const int rc =
        sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.statement, nullptr);
    if (rc != SQLITE_OK) {
      error = "cannot prepare: " + describe(db_, rc);
      return false;
    }
  }
  return true;
}

int SqlitePrefsStorage::journalGrew(void* self, sqlite3*, const char*, int pages) {
  auto* storage = static_cast<SqlitePrefsStorage*>(self);
  storage->journalPages_ = pages;
  return SQLITE_OK;
}

bool SqlitePrefsStorage::run(sqlite3_stmt* statement, std::string& error) {
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (rc != SQLITE_DONE) {
    error = describe(db_, rc);
    return false;
  }
  // The journal is folded back into the file once it outgrows its allowance, so that on a
  // nearly full disk the room it takes is given back for the next save.
  int storePages = 0;
  queryInt(db_, "PRAGMA page_count", storePages);
  const int64_t page = pageSize_ > 0 ? pageSize_ : 4096;
  if (JournalPolicy::due(JournalPolicy::walBytes(journalPages_, page), int64_t(storePages) * page))
    checkpoint(SQLITE_CHECKPOINT_TRUNCATE, error);
  return true;
}

bool SqlitePrefsStorage::checkpoint(int mode, std::string& error) {
  int logFrames = 0;
  int checkpointed = 0;
  const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, mode, &logFrames, &checkpointed);
  if (rc == SQLITE_OK) {
    if (mode == SQLITE_CHECKPOINT_TRUNCATE) journalPages_ = 0;
    return true;
  }
  error = describe(db_, rc);
  return false;
}

std::vector<PrefEntry> SqlitePrefsStorage::load() { return std::move(loaded_); }

bool SqlitePrefsStorage::write(const PrefEntry& entry, std::string& error) {
  sqlite3_bind_text(upsert_, 1, entry.key.data(), static_cast<int>(entry.key.size()),
                    SQLITE_STATIC);
  if (entry.kind == PrefKind::Float) {
    sqlite3_bind_int(upsert_, 2, kKindFloat);
    sqlite3_bind_double(upsert_, 3, entry.floatValue);
  } else {
    sqlite3_bind_int(upsert_, 2, kKindInt);
    sqlite3_bind_int(upsert_, 3, entry.intValue);
  }
  return run(upsert_, error);
}

bool SqlitePrefsStorage::erase(const std::string& key, std::string& error) {
  sqlite3_bind_text(erase_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  return run(erase_, error);
}

bool SqlitePrefsStorage::eraseAll(std::string& error) { return run(eraseAll_, error); }

bool SqlitePrefsStorage::flush(std::string& error) {
  // In WAL mode a checkpoint syncs the journal, copies it into the file and syncs the file.
  return checkpoint(SQLITE_CHECKPOINT_FULL, error);
}

}  // namespace ws
