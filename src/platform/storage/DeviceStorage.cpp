#include "platform/storage/DeviceStorage.h"

#include "platform/runtime/World.h"
#include "platform/storage/KeyValueStore.h"

namespace fs {

DeviceStorage::DeviceStorage(World& world) : _store(KeyValueStore::InMemory()) {
  // After the frame's work and its frees: a timed checkpoint never runs in the middle of a step.
  world.AddSystem(Phase::EndOfFrame, 1000, [this, &world] { _store->Tick(world.clock().unscaledTime); });
}

DeviceStorage::~DeviceStorage() = default;

KeyValueStore& DeviceStorage::OpenFolder(const std::string& folder) { return Use(KeyValueStore::OpenFolder(folder)); }

KeyValueStore& DeviceStorage::Use(std::unique_ptr<KeyValueStore> store) {
  // The old store closes first: a file must never be open twice.
  _store.reset();
  _store = store ? std::move(store) : KeyValueStore::InMemory();
  return *_store;
}

}  // namespace fs
