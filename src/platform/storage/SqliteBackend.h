#pragma once
// SqliteBackend: the device store on disk, one SQLite database file (schema in docs/storage.md).
// - WAL journal, synchronous=NORMAL: a change is in the log file when Put returns, so it survives a
//   kill of the process. Checkpoint folds the log into the database and syncs both, so the values also
//   survive a power loss. Checkpoints run when asked, once when the file is opened, and as a safety
//   valve when the log passes kWalFrameLimit frames; never on their own in the middle of play.
// - Exclusive use: while one process has the file open (an flock on it), another cannot open it.
// - StartCheckpoint runs the checkpoint on a thread of its own with a second connection, so its
//   syncs (tens of ms on a phone's flash) never stall a frame; sets go on meanwhile.
// - Keys and values only ever reach SQL as bound parameters of prepared statements.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage/StoreBackend.h"

struct sqlite3;
struct sqlite3_stmt;

namespace fs {

class SqliteBackend final : public StoreBackend {
 public:
  using Row = std::pair<std::string, StoredValue>;

  // The file format: application id ("FSKV") and format version in the database header.
  static constexpr int kApplicationId = 0x46534B56;
  static constexpr int kFormatVersion = 1;
  // Page size of new files (bytes).
  static constexpr int kPageSize = 1024;
  // Bytes of log file kept allocated after a checkpoint.
  static constexpr int kLogSizeKept = 1 << 20;
  // Safety valve against a runaway writer: a checkpoint runs (with a warning) after a write that
  // leaves this many frames (about 1 KB each) in the log. Normal play stays far below it.
  static constexpr int kWalFrameLimit = 1 << 17;

  // ---- opening and closing
  // Opens or creates the database at `path` and reads every stored value into `rows`. A damaged file
  // (not a database, corrupt, or holding other data) is moved aside under a dated name
  // (`path` + ".damaged-YYYYMMDD-HHMMSS", UTC) and a fresh one is made, with one error line.
  // Null, after one error line, when no file can be used: the folder cannot be written, the file is
  // in use by another process, or a newer version of the game wrote it (that file is left untouched).
  static std::unique_ptr<SqliteBackend> Open(const std::string& path, std::vector<Row>& rows);
  ~SqliteBackend() override;
  SqliteBackend(const SqliteBackend&) = delete;
  SqliteBackend& operator=(const SqliteBackend&) = delete;

  // ---- StoreBackend
  bool Put(std::string_view key, const StoredValue& value) override;
  bool Erase(std::string_view key) override;
  bool EraseAll() override;
  bool EraseMany(const std::vector<std::string>& keys) override;
  bool PutMany(const std::vector<std::pair<std::string, StoredValue>>& values) override;
  bool Checkpoint() override;
  bool StartCheckpoint() override;
  bool FinishCheckpoint() override;
  bool CheckIntegrity() override;
  const std::string& lastError() const override { return _lastError; }
  const std::string& location() const override { return _path; }
  uint64_t checkpoints() const override;
  int pendingChanges() const override { return _walFrames; }

  // ---- diagnostics
  // Frames written to the log since the last checkpoint.
  int walFrames() const { return _walFrames; }

 private:
  enum class OpenResult { Ok, Damaged, Unusable };

  explicit SqliteBackend(std::string path);
  OpenResult TryOpen(std::string& reason, std::vector<Row>& rows);
  OpenResult PrepareStatements(std::string& reason);
  OpenResult LoadRows(std::string& reason, std::vector<Row>& rows);
  OpenResult DropPlanted(std::string& reason);
  void Close();
  bool Step(sqlite3_stmt* statement);  // runs a statement that returns no rows, then resets it
  bool StepUpsert(std::string_view key, const StoredValue& value);  // one row of the upsert, no commit of its own
  bool Exec(const char* sql);
  bool AfterWrite(bool ok);
  // Runs `writes` in one transaction: all of them are stored, or (on a failure) none.
  bool InTransaction(const std::function<bool()>& writes);
  static int OnWalCommit(void* self, sqlite3* db, const char* name, int frames);

  std::string _path;
  std::string _lastError;
  int _lastRc = 0;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _select = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _erase = nullptr;
  sqlite3_stmt* _eraseAll = nullptr;
  int _walFrames = 0;
  uint64_t _checkpoints = 0;  // by this connection (the background ones are counted there)
  int _lockFd = -1;           // holds the flock that keeps other processes out
  class Checkpointer;
  std::unique_ptr<Checkpointer> _checkpointer;
};

}  // namespace fs
