#pragma once
// GameRun: one run of the game on its own content for scenario tests: the publisher root, the main
// scene, and frames of 1/60 s. State changes are collected in order.
#include <memory>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/Game.h"
#include "core/OVBootstrapper.h"
#include "core/Player.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/World.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/KeyValueStore.h"
#include "support/Stepping.h"

namespace fs {

const std::string kGameContent = std::string(FS_SOURCE_DIR) + "/content";

struct GameRun {
  ResourceStore store{kGameContent};
  World world;
  std::vector<States> changes;

  explicit GameRun(std::unique_ptr<KeyValueStore> progress = nullptr) {
    if (progress) world.GetModule<DeviceStorage>().Use(std::move(progress));
    OVBootstrapper::StartGame(world, store);
    game()->onStateChange.AddListener([this](States s) { changes.push_back(s); });
  }
  Game* game() const { return OVBehaviour::game(); }
  DataManager* data() const { return OVBehaviour::dataManager(); }
  KeyValueStore& progress() { return world.GetModule<DeviceStorage>().store(); }
  void Play(float seconds) { StepSeconds(world, seconds); }
  Vector3 playerPosition() const { return OVBehaviour::player()->transform().position(); }
};

}  // namespace fs
