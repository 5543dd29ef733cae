#pragma once
// KeyValueStore: the device's persistent key-value store. String keys; 32-bit signed integers,
// 32-bit floats and strings, each kept with its type (a float reads back bit for bit).
// - Every value lives in an in-process cache: reads never touch the disk.
// - Every change is written through at once: when a set returns true, the value survives a kill of
//   the process. ForceSave also makes it survive a power loss; call it at chosen moments (going to
//   the background, quitting, map loads), never per frame.
// - Reading a key that holds another type yields the caller's default and one warning per key.
// - A failed write keeps the value for the run, logs one error line and returns false.
// Two kinds: InMemory (nothing kept after the store goes; for tests and tools) and OpenFolder
// (progress.db in a folder, SQLite). Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/storage/StoredValue.h"

namespace fs {

class StoreBackend;

class KeyValueStore {
 public:
  static constexpr const char* kFileName = "progress.db";

  // ---- opening
  // A store that keeps its values in memory only.
  static std::unique_ptr<KeyValueStore> InMemory();
  // The store of `folder`/progress.db (the folder is made when missing). Never null: when no file can
  // be used (one error line said why) the store runs in memory. An empty folder gives a memory store.
  static std::unique_ptr<KeyValueStore> OpenFolder(const std::string& folder);
  // A store over any backend (tests use one that fails on demand).
  static std::unique_ptr<KeyValueStore> WithBackend(std::unique_ptr<StoreBackend> backend);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // ---- reads (from the cache)
  bool HasKey(std::string_view key) const;
  // The type of the stored value; empty when the key is absent.
  std::optional<ValueType> TypeOf(std::string_view key) const;
  int32_t GetInt(std::string_view key, int32_t defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // ---- writes (write-through; true when the value is on disk, or the store is in memory)
  // A set replaces the value and its type. Setting the value a key already holds writes nothing.
  bool SetInt(std::string_view key, int32_t value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);
  bool DeleteKey(std::string_view key);
  // Sets every pair in one transaction: after a kill, either all of them are stored or none is.
  bool SetMany(const std::vector<std::pair<std::string, StoredValue>>& values);
  // Told of every set (also one that changes nothing) and every delete (value null), before it is
  // stored; event logs of test runs listen here.
  std::function<void(std::string_view key, const StoredValue* value)> onWrite;
  bool DeleteAll();
  // Deletes every key for which `keep` is false, in one transaction. Returns how many went.
  int DeleteAllExcept(const std::function<bool(std::string_view key)>& keep);

  // ---- saving
  // Checkpoints and syncs to disk: every value written so far survives a power loss on return.
  // After a run of failed writes, a save that works writes again the values that failed.
  bool ForceSave();
  // Once per frame with the real time in seconds: when at least kCheckpointChanges changes piled up
  // and kCheckpointSeconds passed since the last checkpoint, starts one beside the game (its syncs
  // never stall the frame), so the log stays small in a long session without map loads.
  void Tick(double seconds);
  // Starts a checkpoint beside the game (map loads): durable against power loss once it is done,
  // and the frame never waits for its syncs. After a run of failed writes it saves at once instead,
  // so the values that failed are written again.
  bool SaveInBackground();
  // Waits for a checkpoint Tick or SaveInBackground started (tests, benchmarks); false when it failed.
  bool FinishBackgroundSave();
  static constexpr int kCheckpointChanges = 2048;
  static constexpr double kCheckpointSeconds = 30.0;
  // Writes that must work in a row after a failure before the store says writing works again (a
  // nearly full disk lets some writes through: one error line per run of failures, not one per write).
  static constexpr int kWritesToRecover = 64;
  // Full consistency check of the file (true for a memory store).
  bool CheckIntegrity();

  // ---- information
  // True when values are kept on disk.
  bool persistent() const { return _backend != nullptr; }
  // The database file; empty for a memory store.
  std::string path() const;
  size_t size() const { return _cache.size(); }
  // Every key, sorted by bytes.
  std::vector<std::string> Keys() const;

  struct Stats {
    uint64_t writes = 0;         // changes sent to disk (or to memory)
    uint64_t unchangedSets = 0;  // sets that found the same value and wrote nothing
    uint64_t failedWrites = 0;
    uint64_t saves = 0;             // successful ForceSave calls
    uint64_t timedCheckpoints = 0;  // started by Tick
  };
  const Stats& stats() const { return _stats; }
  // Checkpoints of the file so far: ForceSave calls, the one at opening and safety-valve ones.
  uint64_t diskCheckpoints() const;

 private:
  struct Entry {
    StoredValue value;
    bool onDisk = false;  // false after a failed write: the next set of the same value writes again
  };
  struct KeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };

  explicit KeyValueStore(std::unique_ptr<StoreBackend> backend);
  bool Set(std::string_view key, StoredValue value);
  bool Written(bool ok, std::string_view what);
  const Entry* Find(std::string_view key) const;
  void WarnType(std::string_view key, ValueType held, ValueType wanted) const;
  void ForgetWarning(std::string_view key);

  std::unique_ptr<StoreBackend> _backend;
  std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> _cache;
  mutable std::unordered_set<std::string, KeyHash, std::equal_to<>> _warnedKeys;
  void Recovered();

  Stats _stats;
  bool _failing = false;  // a run of failed writes is going on (the error was logged once)
  int _goodWrites = 0;    // writes that worked in a row since the last failure
  std::unordered_set<std::string, KeyHash, std::equal_to<>> _failedErases;
  double _lastCheckpoint = 0.0;
};

}  // namespace fs
