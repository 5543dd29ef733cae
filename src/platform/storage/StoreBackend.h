#pragma once
// StoreBackend: where a KeyValueStore keeps its values between runs. The store holds every value in
// memory and calls the backend once per change (write-through); a backend never answers reads.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/storage/StoredValue.h"

namespace fs {

class StoreBackend {
 public:
  virtual ~StoreBackend() = default;

  // ---- writes: true when the change is durable against a kill of the process on return
  virtual bool Put(std::string_view key, const StoredValue& value) = 0;
  virtual bool Erase(std::string_view key) = 0;
  virtual bool EraseAll() = 0;
  // Erases every key of the list in one transaction.
  virtual bool EraseMany(const std::vector<std::string>& keys) = 0;
  // Writes every pair of the list in one transaction: after a kill, all of them or none are stored.
  virtual bool PutMany(const std::vector<std::pair<std::string, StoredValue>>& values) = 0;

  // ---- saving
  // Folds pending changes into the main file and syncs it: durable against power loss on return.
  virtual bool Checkpoint() = 0;
  // Starts a checkpoint that runs beside the game (true when started or already running); the
  // changes it folds in are durable against power loss once it is done. A backend without a
  // thread of its own checkpoints at once.
  virtual bool StartCheckpoint() { return Checkpoint(); }
  // Waits for a checkpoint started by StartCheckpoint; false when it failed (lastError says why).
  virtual bool FinishCheckpoint() { return true; }
  // Full consistency check of the stored file.
  virtual bool CheckIntegrity() = 0;

  // ---- diagnostics
  // Why the last failed call failed (one short phrase).
  virtual const std::string& lastError() const = 0;
  // Where the values live (a file path).
  virtual const std::string& location() const = 0;
  // Checkpoints done so far, asked for or not.
  virtual uint64_t checkpoints() const = 0;
  // Changes written since the last checkpoint (about one per set).
  virtual int pendingChanges() const = 0;
};

}  // namespace fs
