#pragma once
// Economy: a world with the progress store and the three progression managers, no scene, for tests
// of levels, money and materials. Values set on the store before Start() are what the managers load.
#include <string>

#include "core/DataManager.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/KeyValueStore.h"
#include "progression/CollectableManager.h"
#include "progression/ExperienceManager.h"
#include "progression/MoneyManager.h"

namespace fs::test {

struct Economy {
  World world;
  // The progress store of `folder` (progress.db) when given, else a memory store.
  explicit Economy(const std::string& folder = {}) {
    if (!folder.empty()) world.GetModule<DeviceStorage>().OpenFolder(folder);
  }
  DataManager* data = world.CreateObject("DataManager")->AddComponent<DataManager>();
  GameObject* hud = world.CreateObject("Hud");
  MoneyManager* money = nullptr;
  CollectableManager* items = nullptr;
  ExperienceManager* xp = nullptr;

  KeyValueStore& store() { return world.GetModule<DeviceStorage>().store(); }
  // Adds the managers; they load the store at their first frame.
  Economy& Start() {
    money = hud->AddComponent<MoneyManager>();
    items = hud->AddComponent<CollectableManager>();
    xp = hud->AddComponent<ExperienceManager>();
    world.Step(1.f / 60.f);
    return *this;
  }
  void Play(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) world.Step(1.f / 60.f);
  }
  int Count(CollectableItems item) { return data->GetItemCount(ItemName(item)); }
};

}  // namespace fs::test
