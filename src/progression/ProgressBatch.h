#pragma once
// ProgressBatch: the stored values of one outcome (a level-up with its gems, a purchase with its
// payment and what it bought, a chest's opening), written in one store transaction, so a kill of the
// program leaves either all of them or none. Keys are logical keys of the progress store (the "1"
// suffix is added here) unless set raw.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/storage/StoredValue.h"

namespace fs {

class ProgressBatch {
 public:
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetRawInt(std::string_view key, int value);  // stored as written, without the suffix
  bool empty() const { return _values.empty(); }
  // Writes everything in one transaction (nothing without a progress store); true when stored.
  bool Commit();

 private:
  void Put(std::string key, StoredValue value);  // a key set twice keeps the later value
  std::vector<std::pair<std::string, StoredValue>> _values;
};

}  // namespace fs
