#include "platform/storage/SqliteBackend.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/runtime/Application.h"
#include "platform/runtime/CharConv.h"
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

// Why the file at `path` cannot hold the store, before SQLite touches it ("" when it can): SQLite
// would only say "disk I/O error", or block on a pipe, or read a device.
std::string FileProblem(const std::string& path) {
  std::error_code ec;
  fsys::file_status linkStatus = fsys::symlink_status(path, ec);
  if (ec || !fsys::exists(linkStatus)) {
    // A new file: its folder must take it (and the log beside it).
    fsys::path folder = fsys::path(path).parent_path();
    if (folder.empty()) folder = ".";
    if (access(folder.c_str(), W_OK) != 0)
      return "its folder cannot be written (" + std::error_code(errno, std::generic_category()).message() + ")";
    return {};
  }
  fsys::file_status targetStatus = fsys::status(path, ec);
  const std::string prefix = fsys::is_symlink(linkStatus) ? "it is a link to " : "it is ";
  if (ec || !fsys::exists(targetStatus)) return "it is a link that leads nowhere";
  if (fsys::is_directory(targetStatus)) return prefix + "a folder";
  if (fsys::is_character_file(targetStatus) || fsys::is_block_file(targetStatus)) return prefix + "a device";
  if (fsys::is_fifo(targetStatus) || fsys::is_socket(targetStatus)) return prefix + "a pipe or socket";
  if (!fsys::is_regular_file(targetStatus)) return prefix + "not a regular file";
  if (access(path.c_str(), R_OK | W_OK) != 0)
    return "the file is read-only (" + std::error_code(errno, std::generic_category()).message() + ")";
  fsys::path folder = fsys::path(path).parent_path();
  if (folder.empty()) folder = ".";
  if (access(folder.c_str(), W_OK) != 0) return "its folder is read-only, so the log beside it cannot be made";
  return {};
}

}  // namespace

// The checkpoint beside the game: a thread with its own connection to the file, woken by Start.
class SqliteBackend::Checkpointer {
 public:
  explicit Checkpointer(std::string path) : _path(std::move(path)), _thread([this] { Run(); }) {}
  ~Checkpointer() {
    {
      std::lock_guard lock(_mutex);
      _stop = true;
    }
    _wake.notify_all();
    _thread.join();
  }
  // True when a checkpoint was started now or is still running.
  void Start() {
    {
      std::lock_guard lock(_mutex);
      if (_running) return;
      _running = true;
    }
    _wake.notify_all();
  }
  // Waits until no checkpoint runs; the last one's result.
  bool Finish(std::string& error) {
    std::unique_lock lock(_mutex);
    _done.wait(lock, [this] { return !_running; });
    error = _error;
    return _ok;
  }

 private:
  void Run() {
    sqlite3* db = nullptr;
    std::unique_lock lock(_mutex);
    while (true) {
      _wake.wait(lock, [this] { return _stop || _running; });
      if (_stop) break;
      lock.unlock();
      std::string error;
      bool ok = Checkpoint(db, error);
      lock.lock();
      _ok = ok;
      _error = std::move(error);
      _running = false;
      if (ok) ++_count;
      _done.notify_all();
    }
    lock.unlock();
    if (db) sqlite3_close_v2(db);
  }

  bool Checkpoint(sqlite3*& db, std::string& error) {
    if (!db) {
      int rc = sqlite3_open_v2(_path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
      if (rc != SQLITE_OK) {
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        db = nullptr;
        return false;
      }
      sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
      sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
      sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
      sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
      // Never the last connection to close while the game runs, but if it were, no checkpoint there.
      sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
      sqlite3_busy_timeout(db, 1000);
      sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    }
    // PASSIVE: copies what it can without making the game's sets wait, and syncs log and database.
    int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) error = sqlite3_errmsg(db);
    return rc == SQLITE_OK;
  }

  std::string _path;
  std::mutex _mutex;
  std::condition_variable _wake, _done;
  bool _running = false, _stop = false, _ok = true;
  std::string _error;
  uint64_t _count = 0;
  std::thread _thread;  // last: starts once everything above exists

  friend class SqliteBackend;
};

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

SqliteBackend::SqliteBackend(std::string path) : _path(std::move(path)) {}

SqliteBackend::~SqliteBackend() { Close(); }

void SqliteBackend::Close() {
  _checkpointer.reset();  // its connection goes first: the game's own is the last to close
  for (sqlite3_stmt** s : {&_select, &_upsert, &_erase, &_eraseAll}) {
    sqlite3_finalize(*s);
    *s = nullptr;
  }
  // Closing the last connection checkpoints the log and removes it.
  if (_db) sqlite3_close_v2(_db);
  _db = nullptr;
  _walFrames = 0;
  // Only now: closing any descriptor of the file drops the process's locks on it, SQLite's too.
  if (_lockFd >= 0) close(_lockFd);
  _lockFd = -1;
}

SqliteBackend::OpenResult SqliteBackend::TryOpen(std::string& reason, std::vector<Row>& rows) {
  auto fail = [&](int rc, std::string why) {
    reason = std::move(why);
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
  };
  if (std::string problem = FileProblem(_path); !problem.empty()) return fail(SQLITE_CANTOPEN, problem);
  // One process at a time: a second game on the same data folder runs in memory. (The file is made
  // here when missing; SQLite takes an empty file as a new database.)
  _lockFd = open(_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (_lockFd < 0) return fail(SQLITE_CANTOPEN, std::strerror(errno));
  if (flock(_lockFd, LOCK_EX | LOCK_NB) != 0)
    return fail(SQLITE_BUSY, errno == EWOULDBLOCK ? "database is locked" : std::strerror(errno));
  int rc =
      sqlite3_open_v2(_path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) return fail(rc, _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc));
  sqlite3_extended_result_codes(_db, 1);
  // The schema in the file is data, not code: nothing planted in it runs (triggers, views, functions
  // in the schema), and the file's own bytes cannot be changed behind SQLite's back.
  sqlite3_db_config(_db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(_db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_db_config(_db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(_db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  // Until the file is known to be ours, closing must not fold its log into it (nor delete the log):
  // a damaged file is moved aside with its bytes as they were.
  sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  // Normal locking (the flock above keeps other processes out), so the checkpoint thread's own
  // connection can work beside this one; the log's index is the -shm file.
  sqlite3_busy_timeout(_db, 1000);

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
    if (OpenResult r = DropPlanted(reason); r != OpenResult::Ok) return r;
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
    if (!good)
      Log::Warning("Progress store: skipped the stored value of \"" + Log::Shorten(key) + "\" (bad type or value)");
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

SqliteBackend::OpenResult SqliteBackend::DropPlanted(std::string& reason) {
  // The game makes one table and nothing else: a trigger or view in the file was put there by
  // someone else, and a trigger would run on every set. They go before the first write.
  std::vector<std::pair<std::string, std::string>> planted;
  sqlite3_stmt* s = nullptr;
  int rc = sqlite3_prepare_v2(_db, "SELECT type, name FROM sqlite_master WHERE type IN ('trigger', 'view')", -1, &s,
                              nullptr);
  while (rc == SQLITE_OK && (rc = sqlite3_step(s)) == SQLITE_ROW) {
    planted.emplace_back(ColumnBytes(s, 0), ColumnBytes(s, 1));
    rc = SQLITE_OK;
  }
  sqlite3_finalize(s);
  if (rc != SQLITE_DONE && rc != SQLITE_OK) {
    reason = sqlite3_errmsg(_db);
    return IsDamage(rc) ? OpenResult::Damaged : OpenResult::Unusable;
  }
  for (const auto& [type, name] : planted) {
    std::string quoted = "\"";
    for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    quoted += "\"";
    std::string sql = std::string(type == "view" ? "DROP VIEW " : "DROP TRIGGER ") + quoted;
    if (!Exec(sql.c_str())) {
      reason = "a " + type + " planted in the file cannot be removed: " + _lastError;
      return IsDamage(_lastRc) ? OpenResult::Damaged : OpenResult::Unusable;
    }
    Log::Warning("Progress store \"" + _path + "\": removed the " + type + " \"" + Log::Shorten(name) +
                 "\" that does not belong in it");
  }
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

bool SqliteBackend::StepUpsert(std::string_view key, const StoredValue& value) {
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
  return Step(_upsert);
}

bool SqliteBackend::Put(std::string_view key, const StoredValue& value) {
  if (!_db) return false;
  return AfterWrite(StepUpsert(key, value));
}

bool SqliteBackend::PutMany(const std::vector<std::pair<std::string, StoredValue>>& values) {
  return InTransaction([&] {
    for (const auto& [key, value] : values)
      if (!StepUpsert(key, value)) return false;
    return true;
  });
}

bool SqliteBackend::Erase(std::string_view key) {
  if (!_db) return false;
  BindText(_erase, 1, key);
  return AfterWrite(Step(_erase));
}

bool SqliteBackend::EraseAll() { return _db && AfterWrite(Step(_eraseAll)); }

bool SqliteBackend::EraseMany(const std::vector<std::string>& keys) {
  return InTransaction([&] {
    for (const std::string& key : keys) {
      BindText(_erase, 1, key);
      if (!Step(_erase)) return false;
    }
    return true;
  });
}

bool SqliteBackend::InTransaction(const std::function<bool()>& writes) {
  if (!_db) return false;
  if (!Exec("BEGIN IMMEDIATE")) return false;
  if (!writes() || !Exec("COMMIT")) {
    std::string error = _lastError;  // the rollback must not hide why the writes failed
    Exec("ROLLBACK");
    _lastError = error;
    return false;
  }
  return AfterWrite(true);
}

uint64_t SqliteBackend::checkpoints() const {
  uint64_t background = 0;
  if (_checkpointer) {
    std::lock_guard lock(_checkpointer->_mutex);
    background = _checkpointer->_count;
  }
  return _checkpoints + background;
}

bool SqliteBackend::StartCheckpoint() {
  if (!_db) return false;
#ifdef __EMSCRIPTEN__
  // No threads in the page: the checkpoint runs here (the files are in memory until the page syncs
  // them to the browser's storage, so it takes no longer than a set).
  return Checkpoint();
#else
  if (!_checkpointer) _checkpointer = std::make_unique<Checkpointer>(_path);
  _checkpointer->Start();
  return true;
#endif
}

bool SqliteBackend::FinishCheckpoint() {
  if (!_checkpointer) return true;
  std::string error;
  bool ok = _checkpointer->Finish(error);
  if (!ok) _lastError = error;
  return ok;
}

bool SqliteBackend::Checkpoint() {
  if (!_db) return false;
  // One checkpoint at a time: a running one in the background ends first.
  FinishCheckpoint();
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
#ifdef __EMSCRIPTEN__
  // In a page the file is in memory until the page copies the folder to the browser's storage: tell
  // it a commit happened (it coalesces these into a few syncs a second; see docs/storage.md).
  EM_ASM({
    if (Module.onStoreCommit) Module.onStoreCommit();
  });
#endif
  return SQLITE_OK;
}

}  // namespace fs
