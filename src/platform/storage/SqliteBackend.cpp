#include "platform/storage/SqliteBackend.h"

#include <sqlite3.h>

#include <bit>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/runtime/Application.h"
#include "platform/runtime/Log.h"

namespace fs {
namespace {

namespace fsys = std::filesystem;

constexpr const char* kSchema =
    "CREATE TABLE kv ("
    "key TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL, "
    "value NOT NULL"
    ") WITHOUT ROWID";

// sqlite3_bind_text binds NULL for a null pointer, even with length 0: an empty view must not be null.
const char* TextOf(std::string_view s) { return s.data() ? s.data() : ""; }

int BindText(sqlite3_stmt* s, int index, std::string_view text) {
  return sqlite3_bind_text64(s, index, TextOf(text), text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// The bytes of a text or blob column (texts may hold any bytes, NUL included).
std::string ColumnBytes(sqlite3_stmt* s, int column) {
  const void* p = sqlite3_column_type(s, column) == SQLITE_BLOB
                      ? sqlite3_column_blob(s, column)
                      : static_cast<const void*>(sqlite3_column_text(s, column));
  int n = sqlite3_column_bytes(s, column);
  return p ? std::string(static_cast<const char*>(p), static_cast<size_t>(n)) : std::string();
}

bool IsDamage(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The first value of a statement that yields one row. rc is SQLITE_ROW on success; error is read
// before the statement is finalised.
struct OneValue {
  int rc = SQLITE_OK;
  std::string text;
  sqlite3_int64 number = 0;
  std::string error;
};

OneValue QueryOne(sqlite3* db, const char* sql) {
  OneValue v;
  sqlite3_stmt* s = nullptr;
  v.rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
  if (v.rc == SQLITE_OK) v.rc = sqlite3_step(s);
  if (v.rc == SQLITE_ROW) {
    v.text = ColumnBytes(s, 0);
    v.number = sqlite3_column_int64(s, 0);
  } else {
    v.rc = sqlite3_extended_errcode(db);
    v.error = sqlite3_errmsg(db);
  }
  sqlite3_finalize(s);
  return v;
}

std::string Stamp() {
  std::time_t t = static_cast<std::time_t>(Application::WallClockSeconds());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &tm);
  return text;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fsys::exists(fsys::symlink_status(path, ec));
}

// Moves a damaged database (and its log, which belongs to it) under a dated name. The index file of
// the log is only a cache and is removed. Fails without touching anything it could not move.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
  std::string base = path + ".damaged-" + Stamp();
  aside = base;
  for (int n = 2; Exists(aside) || Exists(aside + "-wal") || Exists(aside + "-journal"); ++n)
    aside = base + "-" + std::to_string(n);
  std::error_code ec;
  if (Exists(path)) {
    fsys::rename(path, aside, ec);
    if (ec) {
      error = ec.message();
      return false;
    }
  }
  // A log left beside a fresh database would be replayed into it: it must go with the old file.
  for (const char* suffix : {"-wal", "-journal"}) {
    if (!Exists(path + suffix)) continue;
    fsys::rename(path + suffix, aside + suffix, ec);
    if (ec) {
      error = std::string("its ") + (suffix + 1) + " file cannot be moved: " + ec.message();
      return false;
    }
  }
  fsys::remove(path + "-shm", ec);
  return true;
}

}  // namespace

std::unique_ptr<SqliteBackend> SqliteBackend::Open(const std::string& path, std::vector<Row>& rows) {
  std::unique_ptr<SqliteBackend> b(new SqliteBackend(path));
  std::string reason;
  rows.clear();
  OpenResult first = b->TryOpen(reason, rows);
  if (first == OpenResult::Ok) return b;
  b->Close();
  rows.clear();
  const std::string name = "Progress store \"" + path + "\"";
  if (first == OpenResult::Unusable) {
    Log::Error(name + " cannot be used (" + reason + "): values of this run will not be kept");
    return nullptr;
  }
  std::string aside, moveError;
  if (!MoveAside(path, aside, moveError)) {
    Log::Error(name + " is damaged (" + reason + ") and cannot be moved aside (" + moveError +
               "): values of this run will not be kept");
    return nullptr;
  }
  std::string again;
  if (b->TryOpen(again, rows) != OpenResult::Ok) {
    b->Close();
    rows.clear();
    Log::Error(name + " is damaged (" + reason + "): moved aside to \"" + aside + "\", but a new one cannot be made (" +
               again + "): values of this run will not be kept");
    return nullptr;
  }
  Log::Error(name + " is damaged (" + reason + "): moved aside to \"" + aside + "\"; starting from defaults");
  return b;
}

SqliteBackend::~SqliteBackend() { Close(); }

void SqliteBackend::Close() {
  for (sqlite3_stmt** s : {&_select, &_upsert, &_erase, &_eraseAll}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  // Closing the last connection checkpoints the log and removes it.
  if (_db) sqlite3_close_v2(_db);
  _db = nullptr;
  _walFrames = 0;
}

SqliteBackend::OpenResult SqliteBackend::TryOpen(std::string& reason, std::vector<Row>& rows) {
  auto fail = [&](int rc, std::string why) {
    reason = std::move(why);
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
  };
  int rc =
      sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return fail(rc, _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
  sqlite3_extended_result_codes(_db, 1);
  // Until the file is known to be ours, closing must not fold its log into it (nor delete the log):
  // a damaged file is moved aside with its bytes as they were.
  sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Exclusive mode before the first access: the log index lives in this process's memory (no -shm
  // file) and no other process can open the file while we hold it.
  if (!Exec("PRAGMA locking_mode=EXCLUSIVE")) return fail(_lastRc, _lastError);

  // Everything is checked before anything is written: a file that is not ours keeps its bytes.
  OneValue appId = QueryOne(_db, "PRAGMA application_id");
  if (appId.rc != SQLITE_ROW) return fail(appId.rc, appId.error);
  OneValue version = QueryOne(_db, "PRAGMA user_version");
  if (version.rc != SQLITE_ROW) return fail(version.rc, version.error);
  OneValue objects = QueryOne(_db, "SELECT count(*) FROM sqlite_master");
  if (objects.rc != SQLITE_ROW) return fail(objects.rc, objects.error);
  const bool fresh = appId.number == 0 && version.number == 0 && objects.number == 0;
  if (!fresh) {
    if (appId.number != kApplicationId)
      return fail(SQLITE_NOTADB, "it holds other data, application id " + std::to_string(appId.number));
    if (version.number > kFormatVersion)
      return fail(SQLITE_ERROR, "a newer version of the game wrote it (format " + std::to_string(version.number) + ")");
    if (version.number != kFormatVersion)
      return fail(SQLITE_NOTADB, "unknown format " + std::to_string(version.number));
    if (OpenResult r = PrepareStatements(reason); r != OpenResult::Ok) return r;
    if (OpenResult r = LoadRows(reason, rows); r != OpenResult::Ok) return r;
  }

  // Small pages: a set rewrites one leaf page, so the log grows by about 1 KB per set, and a
  // checkpoint has that much less to copy and sync. Fixed when the file is made.
  if (fresh) {
    std::string pageSize = "PRAGMA page_size=" + std::to_string(kPageSize);
    if (!Exec(pageSize.c_str())) return fail(_lastRc, _lastError);
  }
  // After a checkpoint the log file is cut back to this size, not to zero: the next sets reuse its
  // blocks instead of growing the file again.
  std::string limit = "PRAGMA journal_size_limit=" + std::to_string(kLogSizeKept);
  if (!Exec(limit.c_str())) return fail(_lastRc, _lastError);
  OneValue journal = QueryOne(_db, "PRAGMA journal_mode=WAL");
  if (journal.rc != SQLITE_ROW) return fail(journal.rc, journal.error);
  if (journal.text != "wal")
    return fail(SQLITE_ERROR, "the write-ahead log cannot be used (journal mode " + journal.text + ")");
  if (!Exec("PRAGMA synchronous=NORMAL")) return fail(_lastRc, _lastError);
  // Our own log hook replaces automatic checkpoints: they happen only when the game asks.
  sqlite3_wal_hook(_db, &SqliteBackend::OnWalCommit, this);

  if (fresh) {
    const std::string create = std::string("BEGIN IMMEDIATE; ") + kSchema +
                               "; PRAGMA user_version=" + std::to_string(kFormatVersion) +
                               "; PRAGMA application_id=" + std::to_string(kApplicationId) + "; COMMIT;";
    if (!Exec(create.c_str())) {
      OpenResult r = fail(_lastRc, _lastError);
      sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
      return r;
    }
    if (OpenResult r = PrepareStatements(reason); r != OpenResult::Ok) return r;
  }
  // A run that was killed leaves its log behind: fold it in now, at start-up, not during play.
  if (!Checkpoint()) return fail(_lastRc, _lastError);
  sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return OpenResult::Ok;
}

SqliteBackend::OpenResult SqliteBackend::PrepareStatements(std::string& reason) {
  // Preparing the statements also checks the table: a missing column or key constraint fails here.
  struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } statements[] = {
      {&_select, "SELECT key, type, value FROM kv"},
      {&_upsert,
       "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
      {&_erase, "DELETE FROM kv WHERE key = ?1"},
      {&_eraseAll, "DELETE FROM kv"},
  };
  for (auto& st : statements) {
    int rc = sqlite3_prepare_v3(_db, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.stmt, nullptr);
    if (rc == SQLITE_OK) continue;
    reason = sqlite3_errmsg(_db);
    if ((rc & 0xff) == SQLITE_ERROR) {
      reason = "its table is not the expected one: " + reason;
      return OpenResult::Damaged;
    }
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
  }
  return OpenResult::Ok;
}

SqliteBackend::OpenResult SqliteBackend::LoadRows(std::string& reason, std::vector<Row>& rows) {
  OneValue check = QueryOne(_db, "PRAGMA quick_check");
  if (check.rc != SQLITE_ROW) {
    reason = check.error;
    return IsDamage(check.rc) ? OpenResult::Damaged : OpenResult::Unusable;
  }
  if (check.text != "ok") {
    reason = "consistency check: " + check.text;
    return OpenResult::Damaged;
  }

  int rc;
  while ((rc = sqlite3_step(_select)) == SQLITE_ROW) {
    std::string key = ColumnBytes(_select, 0);
    sqlite3_int64 type = sqlite3_column_int64(_select, 1);
    int storage = sqlite3_column_type(_select, 2);
    sqlite3_int64 number = sqlite3_column_int64(_select, 2);
    bool good = false;
    if (sqlite3_column_type(_select, 1) == SQLITE_INTEGER) {
      if (type == static_cast<int>(ValueType::Int) && storage == SQLITE_INTEGER &&
          number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max()) {
        rows.emplace_back(std::move(key), static_cast<int32_t>(number));
        good = true;
      } else if (type == static_cast<int>(ValueType::Float) && storage == SQLITE_INTEGER && number >= 0 &&
                 number <= std::numeric_limits<uint32_t>::max()) {
        rows.emplace_back(std::move(key), std::bit_cast<float>(static_cast<uint32_t>(number)));
        good = true;
      } else if (type == static_cast<int>(ValueType::String) && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
        rows.emplace_back(std::move(key), ColumnBytes(_select, 2));
        good = true;
      }
    }
    // NOLINTNEXTLINE(bugprone-use-after-move): the key is moved only into a row that was kept (good)
    if (!good) Log::Warning("Progress store: skipped the stored value of \"" + key + "\" (bad type or value)");
  }
  if (rc != SQLITE_DONE) {
    rc = sqlite3_extended_errcode(_db);
    reason = sqlite3_errmsg(_db);
    sqlite3_reset(_select);
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
  }
  sqlite3_reset(_select);
  return OpenResult::Ok;
}

bool SqliteBackend::Exec(const char* sql) {
  char* message = nullptr;
  int rc = sqlite3_exec(_db, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    _lastRc = sqlite3_extended_errcode(_db);
    _lastError = message ? message : sqlite3_errstr(rc);
  }
  sqlite3_free(message);
  return rc == SQLITE_OK;
}

bool SqliteBackend::Step(sqlite3_stmt* statement) {
  int rc = sqlite3_step(statement);
  if (rc != SQLITE_DONE) {
    _lastRc = sqlite3_extended_errcode(_db);
    _lastError = sqlite3_errmsg(_db);
  }
  // Reset at once: a statement left running would hold its transaction open.
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

bool SqliteBackend::AfterWrite(bool ok) {
  if (ok && _walFrames >= kWalFrameLimit) {
    // Only a writer gone wild gets here (normal play stays far below between two saves): a stall
    // now is better than a log that fills the disk.
    Log::Warning("Progress store: " + std::to_string(_walFrames) +
                 " changes since the last save; saving now (is something writing every frame?)");
    Checkpoint();
  }
  return ok;
}

bool SqliteBackend::Put(std::string_view key, const StoredValue& value) {
  if (!_db) return false;
  BindText(_upsert, 1, key);
  sqlite3_bind_int(_upsert, 2, static_cast<int>(TypeOfValue(value)));
  if (const int32_t* i = std::get_if<int32_t>(&value)) {
    sqlite3_bind_int(_upsert, 3, *i);
  } else if (const float* f = std::get_if<float>(&value)) {
    // The bits, not the number: NaN payloads and -0 come back exactly (SQLite turns a NaN REAL into NULL).
    sqlite3_bind_int64(_upsert, 3, std::bit_cast<uint32_t>(*f));
  } else {
    BindText(_upsert, 3, std::get<std::string>(value));
  }
  return AfterWrite(Step(_upsert));
}

bool SqliteBackend::Erase(std::string_view key) {
  if (!_db) return false;
  BindText(_erase, 1, key);
  return AfterWrite(Step(_erase));
}

bool SqliteBackend::EraseAll() { return _db && AfterWrite(Step(_eraseAll)); }

bool SqliteBackend::EraseMany(const std::vector<std::string>& keys) {
  if (!_db) return false;
  if (!Exec("BEGIN IMMEDIATE")) return false;
  for (const std::string& key : keys) {
    BindText(_erase, 1, key);
    if (!Step(_erase)) {
      std::string error = _lastError;
      Exec("ROLLBACK");
      _lastError = error;
      return false;
    }
  }
  if (!Exec("COMMIT")) {
    std::string error = _lastError;
    Exec("ROLLBACK");
    _lastError = error;
    return false;
  }
  return AfterWrite(true);
}

bool SqliteBackend::Checkpoint() {
  if (!_db) return false;
  // With synchronous=NORMAL a checkpoint syncs the log before copying and the database after it.
  // RESTART: the next set starts the log from its beginning again.
  int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
  if (rc != SQLITE_OK) {
    _lastRc = sqlite3_extended_errcode(_db);
    _lastError = sqlite3_errmsg(_db);
    return false;
  }
  _walFrames = 0;
  ++_checkpoints;
  return true;
}

bool SqliteBackend::CheckIntegrity() {
  if (!_db) return false;
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(_db, "PRAGMA integrity_check", -1, &s, nullptr);
  if (rc == SQLITE_OK) rc = sqlite3_step(s);
  std::string verdict = rc == SQLITE_ROW ? ColumnBytes(s, 0) : std::string();
  sqlite3_finalize(s);
  if (verdict != "ok") _lastError = rc == SQLITE_ROW ? verdict : std::string(sqlite3_errmsg(_db));
  return verdict == "ok";
}

int SqliteBackend::OnWalCommit(void* self, sqlite3*, const char*, int frames) {
  static_cast<SqliteBackend*>(self)->_walFrames = frames;
  return SQLITE_OK;
}

}  // namespace fs
