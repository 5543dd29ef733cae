#include "platform/storage/DeviceStorage.h"

#include "platform/storage/KeyValueStore.h"

namespace fs {

DeviceStorage::DeviceStorage(World&) : _store(KeyValueStore::InMemory()) {}

DeviceStorage::~DeviceStorage() = default;

KeyValueStore& DeviceStorage::OpenFolder(const std::string& folder) { return Use(KeyValueStore::OpenFolder(folder)); }

KeyValueStore& DeviceStorage::Use(std::unique_ptr<KeyValueStore> store) {
  // The old store closes first: a file must never be open twice.
  _store.reset();
  _store = store ? std::move(store) : KeyValueStore::InMemory();
  return *_store;
}

}  // namespace fs
