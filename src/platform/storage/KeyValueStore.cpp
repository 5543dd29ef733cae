/*
 * Answers typed reads from an in-memory cache and passes changes on to a backend when there is
 * one; without a backend, writes count as successful. Each cached entry carries an onDisk flag
 * saying whether its current value reached the backend, which lets equal values be skipped and
 * failed ones be tried again. Results of writes and deletions go through Written, which tracks
 * runs of failures. Once enough writes succeed in a row, or a forced save works, Recovered writes
 * what is still missing. Checkpoints are separate from writes and are asked for by ForceSave, Tick
 * and SaveInBackground.
 */
#include "platform/storage/KeyValueStore.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/runtime/Log.h"
#include "platform/storage/SqliteBackend.h"

namespace fs {

std::unique_ptr<KeyValueStore> KeyValueStore::InMemory() {
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(nullptr));
}

std::unique_ptr<KeyValueStore> KeyValueStore::OpenFolder(const std::string& folder) {
  if (folder.empty()) return InMemory();
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);  // a failure shows when the file is opened
  std::vector<SqliteBackend::Row> rows;
  std::unique_ptr<SqliteBackend> backend =
      SqliteBackend::Open((std::filesystem::path(folder) / kFileName).string(), rows);
  // If Open gives no backend, the store still works, as a memory store.
  auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(backend)));
  store->_cache.reserve(rows.size());
  // Marked as on disk because the value came from there, so setting the same value again writes
  // nothing.
  for (auto& [key, value] : rows) store->_cache.insert_or_assign(std::move(key), Entry{std::move(value), true});
  return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::WithBackend(std::unique_ptr<StoreBackend> backend) {
  return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(backend)));
}

KeyValueStore::KeyValueStore(std::unique_ptr<StoreBackend> backend) : _backend(std::move(backend)) {}

KeyValueStore::~KeyValueStore() = default;

const KeyValueStore::Entry* KeyValueStore::Find(std::string_view key) const {
  auto it = _cache.find(key);
  return it == _cache.end() ? nullptr : &it->second;
}

bool KeyValueStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

std::optional<ValueType> KeyValueStore::TypeOf(std::string_view key) const {
  const Entry* e = Find(key);
  if (!e) return std::nullopt;
  return TypeOfValue(e->value);
}

void KeyValueStore::WarnType(std::string_view key, ValueType held, ValueType wanted) const {
  // Once per key: a reader in a frame step must not flood the log.
  if (_warnedKeys.contains(key)) return;
  // Recorded before logging; the entry stays until the key gets a changed value or is deleted.
  _warnedKeys.emplace(key);
  auto withArticle = [](ValueType t) { return std::string(t == ValueType::Int ? "an " : "a ") + ValueTypeName(t); };
  Log::Warning("Progress store: \"" + Log::Shorten(key) + "\" holds " + withArticle(held) + ", read as " +
               withArticle(wanted) + "; using the default");
}

void KeyValueStore::ForgetWarning(std::string_view key) {
  // A new value may be of the type readers expect: warn again if it is not.
  if (auto it = _warnedKeys.find(key); it != _warnedKeys.end()) _warnedKeys.erase(it);
}

// Types are never converted: a key that holds the float 3.0 gives the default here, with a
// warning, not 3. The other getters follow the same rule.
int32_t KeyValueStore::GetInt(std::string_view key, int32_t defaultValue) const {
  const Entry* e = Find(key);
  if (!e) return defaultValue;
  if (const int32_t* v = std::get_if<int32_t>(&e->value)) return *v;
  WarnType(key, TypeOfValue(e->value), ValueType::Int);
  return defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
  const Entry* e = Find(key);
  if (!e) return defaultValue;
  if (const float* v = std::get_if<float>(&e->value)) return *v;
  WarnType(key, TypeOfValue(e->value), ValueType::Float);
  return defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const Entry* e = Find(key);
  if (!e) return std::string(defaultValue);
  if (const std::string* v = std::get_if<std::string>(&e->value)) return *v;
  WarnType(key, TypeOfValue(e->value), ValueType::String);
  return std::string(defaultValue);
}

bool KeyValueStore::SetInt(std::string_view key, int32_t value) { return Set(key, value); }
bool KeyValueStore::SetFloat(std::string_view key, float value) { return Set(key, value); }
bool KeyValueStore::SetString(std::string_view key, std::string_view value) { return Set(key, std::string(value)); }

bool KeyValueStore::Set(std::string_view key, StoredValue value) {
  // Called before the comparison, so the listener hears of sets that turn out to change nothing as
  // well.
  if (onWrite) onWrite(key, &value);
  auto it = _cache.find(key);
  if (it == _cache.end()) {
    it = _cache.emplace(std::string(key), Entry{std::move(value), false}).first;
  } else {
    // Equality alone is not enough to skip: a value whose write failed has onDisk false, so
    // setting it again retries the write.
    if (it->second.onDisk && SameStoredValue(it->second.value, value)) {
      ++_stats.unchangedSets;
      return true;
    }
    it->second.value = std::move(value);
    ForgetWarning(it->first);
  }
  // The cache already holds the new value, so readers see it even if this write fails. The
  // iterator stays valid although Written may run Recovered, which changes flags in the cache but
  // adds and removes no entries.
  bool ok = Written(!_backend || _backend->Put(key, it->second.value), key);
  it->second.onDisk = ok;
  return ok;
}

bool KeyValueStore::SetMany(const std::vector<std::pair<std::string, StoredValue>>& values) {
  std::vector<std::pair<std::string, StoredValue>> changed;
  for (const auto& [key, value] : values) {
    if (onWrite) onWrite(key, &value);
    auto it = _cache.find(key);
    // The same rule as in Set, applied per key: of ten values with two changed, the batch holds
    // two and unchangedSets grows by eight.
    if (it != _cache.end() && it->second.onDisk && SameStoredValue(it->second.value, value)) {
      ++_stats.unchangedSets;
      continue;
    }
    changed.emplace_back(key, value);
  }
  if (changed.empty()) return true;
  // The batch has one result, so every key in it gets the same onDisk flag below.
  bool ok =
      Written(!_backend || _backend->PutMany(changed),
              changed.size() == 1 ? changed.front().first : changed.front().first + " and the keys written with it");
  for (auto& [key, value] : changed) {
    auto it = _cache.find(key);
    if (it == _cache.end()) {
      it = _cache.emplace(key, Entry{std::move(value), ok}).first;
    } else {
      it->second.value = std::move(value);
      it->second.onDisk = ok;
      ForgetWarning(it->first);
    }
  }
  return ok;
}

// Must be given false only when a backend exists, since the failure branch reads its lastError;
// callers ensure this by passing true when _backend is null.
bool KeyValueStore::Written(bool ok, std::string_view what) {
  if (ok) {
    ++_stats.writes;
    // Only an unbroken run counts, as a failure sets _goodWrites back to 0. Recovered talks to the
    // backend directly, so its own writes do not come back through here.
    if (_failing && ++_goodWrites >= kWritesToRecover) Recovered();
    return true;
  }
  ++_stats.failedWrites;
  _goodWrites = 0;
  // One line per run of failures: a full disk must not flood the log with one line per set.
  if (!_failing)
    Log::Error("Progress store: cannot write \"" + Log::Shorten(what) + "\" (" + _backend->lastError() +
               "); values are kept for this run only until writing works again");
  // Set after the test above, so the first failure of a run is the one that gets logged.
  _failing = true;
  return false;
}

void KeyValueStore::Recovered() {
  // If this attempt fails, a full new run of good writes is needed before Written tries again.
  _goodWrites = 0;
  // What failed during the run is written now, so nothing of it is lost when the game ends. If
  // that fails too, the run of failures goes on (without another line).
  int again = 0;
  bool all = true;
  for (auto& [key, entry] : _cache) {
    if (entry.onDisk) continue;
    entry.onDisk = _backend->Put(key, entry.value);
    // Adds 1 for each value that got through. With five values waiting and three written, the
    // other two keep onDisk false and the run of failures goes on; the next attempt tries just
    // those two, and its message says 2.
    again += entry.onDisk;
    all = all && entry.onDisk;
  }
  for (auto it = _failedErases.begin(); it != _failedErases.end();) {
    bool gone = _backend->Erase(*it);
    all = all && gone;
    it = gone ? _failedErases.erase(it) : std::next(it);
  }
  if (!all) return;
  _failing = false;
  Log::Info("Progress store: writing works again" +
            (again > 0 ? " (" + std::to_string(again) + " values that had failed are written now)" : std::string()));
}

bool KeyValueStore::DeleteKey(std::string_view key) {
  auto it = _cache.find(key);
  // Deleting an absent key counts as success and neither calls the listener nor touches the
  // backend.
  if (it == _cache.end()) return true;
  if (onWrite) onWrite(key, nullptr);
  _cache.erase(it);
  ForgetWarning(key);
  bool ok = Written(!_backend || _backend->Erase(key), key);
  if (ok)
    _failedErases.erase(std::string(key));
  else
    _failedErases.emplace(key);
  return ok;
}

bool KeyValueStore::DeleteAll() {
  _cache.clear();
  _warnedKeys.clear();
  return Written(!_backend || _backend->EraseAll(), "every key");
}

int KeyValueStore::DeleteAllExcept(const std::function<bool(std::string_view key)>& keep) {
  // The keys are copied out first, because erasing from the cache while looping over it would
  // invalidate the loop. It also means that keep sees the complete cache.
  std::vector<std::string> doomed;
  for (const auto& [key, entry] : _cache)
    if (!keep(key)) doomed.push_back(key);
  if (doomed.empty()) return 0;
  // Gives the backend the keys in a fixed order, whatever order the cache iterates in.
  std::sort(doomed.begin(), doomed.end());
  for (const std::string& key : doomed) {
    _cache.erase(key);
    ForgetWarning(key);
  }
  Written(!_backend || _backend->EraseMany(doomed), "the deletion of " + std::to_string(doomed.size()) + " keys");
  // Counts the keys dropped from the cache; the result of the write is not part of the answer.
  return static_cast<int>(doomed.size());
}

bool KeyValueStore::ForceSave() {
  if (_backend && !_backend->Checkpoint()) {
    Log::Error("Progress store: saving to disk failed (" + _backend->lastError() + ")");
    return false;
  }
  // A checkpoint that works is proof the disk takes our data again.
  if (_backend && _failing) {
    Recovered();
    // The second checkpoint is needed because Recovered has just written values that the first one
    // could not include. Still failing here means that some of them did not get through, so the
    // save is reported as failed.
    if (_failing || !_backend->Checkpoint()) return false;
  }
  ++_stats.saves;
  return true;
}

void KeyValueStore::Tick(double seconds) {
  if (!_backend) return;
  // Without this, a clock that restarts at 2 after a checkpoint at 500 gives a difference of -498,
  // and no timed checkpoint would run until the clock had passed 500 again.
  if (seconds < _lastCheckpoint) _lastCheckpoint = seconds;  // a clock that started again
  // Both limits must be reached: enough pending changes and enough time since the last attempt.
  if (_backend->pendingChanges() < kCheckpointChanges || seconds - _lastCheckpoint < kCheckpointSeconds) return;
  // Stored before the start is tried, so a checkpoint that cannot start also waits the full
  // interval instead of being tried again each frame.
  _lastCheckpoint = seconds;
  if (_backend->StartCheckpoint()) ++_stats.timedCheckpoints;
}

bool KeyValueStore::SaveInBackground() {
  if (!_backend) return true;
  // During a run of failures the save is done in the foreground, because ForceSave is the path
  // that also writes the values that failed earlier.
  if (_failing) return ForceSave();
  return _backend->StartCheckpoint();
}

bool KeyValueStore::FinishBackgroundSave() { return !_backend || _backend->FinishCheckpoint(); }

uint64_t KeyValueStore::diskCheckpoints() const { return _backend ? _backend->checkpoints() : 0; }

bool KeyValueStore::CheckIntegrity() { return !_backend || _backend->CheckIntegrity(); }

std::string KeyValueStore::path() const { return _backend ? _backend->location() : std::string(); }

std::vector<std::string> KeyValueStore::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(_cache.size());
  for (const auto& [key, entry] : _cache) keys.push_back(key);
  // Sorted so that the result does not depend on the cache's own order.
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace fs
