#pragma once
// DeviceStorage: the world module that holds the device store (`world.GetModule<DeviceStorage>()`).
// A world starts with a memory store, so tests need no files; the app opens the real one with
// OpenFolder before it builds the scene. At the end of every frame the store may checkpoint a log
// that grew large (KeyValueStore::Tick).
#include <memory>
#include <string>

namespace fs {

class World;
class KeyValueStore;

class DeviceStorage {
 public:
  explicit DeviceStorage(World& world);
  ~DeviceStorage();
  DeviceStorage(const DeviceStorage&) = delete;
  DeviceStorage& operator=(const DeviceStorage&) = delete;

  // ---- the store
  KeyValueStore& store() { return *_store; }
  // Replaces the store by the one of `folder` (progress.db, see KeyValueStore::OpenFolder).
  KeyValueStore& OpenFolder(const std::string& folder);
  // Replaces the store by `store` (a null store gives a fresh memory store).
  KeyValueStore& Use(std::unique_ptr<KeyValueStore> store);

 private:
  std::unique_ptr<KeyValueStore> _store;
};

}  // namespace fs
