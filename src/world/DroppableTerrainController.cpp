/*
 * Ties a boss's health to the arena around it. Start settles the dojo for the current mission and
 * listens for the boss's death, while Update polls the health, drops the floor and reports defeat
 * at zero. The poll and the death callback both end in BossDown, where a flag lets only the first
 * through.
 */
#include "world/DroppableTerrainController.h"

#include "core/DataManager.h"
#include "enemies/Enemy.h"
#include "platform/input/Input.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "player/PlayerTPS.h"
#include "quests/MissionSO.h"
#include "world/DroppableTerrainZone.h"

namespace fs {

FS_COMPONENT(DroppableTerrainController) {
  type.Base<OVBehaviour>()
      .Field("terrainZones", &DroppableTerrainController::terrainZones)
      .Field("enemy", &DroppableTerrainController::enemy)
      .Field("dropfloat", &DroppableTerrainController::dropfloat)
      .Field("dojo", &DroppableTerrainController::dojo)
      .Field("missionAppear", &DroppableTerrainController::missionAppear);
}

void DroppableTerrainController::Start() {
  PlayerTPS* p = player<PlayerTPS>();
  // Without a player this is null, so the dojo shows whenever missionAppear is set.
  const MissionSO* current = p ? p->currentMission.Get() : nullptr;
  if (current != missionAppear.Get())
    if (GameObject* d = dojo.Get()) d->SetActive(true);
  if (Enemy* boss = enemy.Get()) boss->enemyDeath.AddListener(&gameObject(), [this] { BossDown(); });
}

void DroppableTerrainController::Update() {
  if (Enemy* boss = enemy.Get()) {
    // With the default 100, a fall from 130 to 90 drops the zones at the next Update, and healing
    // afterwards does not re-arm them.
    if (!isDropped && boss->health <= dropfloat) {
      isDropped = true;
      for (const Ref<DroppableTerrainZone>& z : terrainZones)
        if (DroppableTerrainZone* piece = z.Get()) piece->Drop();
    }
    if (boss->health <= 0.f) BossDown();
  }
  if (world().GetModule<Input>().GetKeyDown("Keypad9")) {
    Log::Info("Setting Wind");
    if (DataManager* data = dataManager<DataManager>()) data->SetElementUnlocked("Wind");
  }
}

void DroppableTerrainController::BossDown() {
  if (bossDead) return;
  bossDead = true;
  if (DataManager* data = dataManager<DataManager>()) data->SetElementUnlocked("Water");
  if (GameObject* d = dojo.Get()) d->SetActive(true);
}

}  // namespace fs
