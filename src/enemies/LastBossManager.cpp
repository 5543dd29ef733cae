/*
 * Turns the listed enemies on the player when the player's body enters the trigger, provided the
 * mission check at start left the object active.
 */
#include "enemies/LastBossManager.h"

#include "combat/TriggerDamageApply.h"
#include "enemies/Enemy.h"
#include "platform/physics/Collider.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/PlayerTPS.h"
#include "quests/MissionSO.h"

namespace fs {

FS_COMPONENT(LastBossManager) {
  type.Base<OVBehaviour>()
      .Field("enemiesM1", &LastBossManager::enemiesM1)
      .Field("MSO", &LastBossManager::MSO)
      .Operation("LaunchM1", &LastBossManager::LaunchM1);
}

void LastBossManager::Start() {
  PlayerTPS* p = player<PlayerTPS>();
  const MissionSO* current = p ? p->currentMission.Get() : nullptr;
  // An unset MSO also deactivates the object, so a missing mission on both sides never counts as a
  // match.
  if (!MSO || current != MSO.Get()) gameObject().SetActive(false);
}

void LastBossManager::OnTriggerEnter(Collider& other) {
  if (TriggerDamageApply::IsPlayerBody(other)) LaunchM1();
}

void LastBossManager::LaunchM1() {
  Player* p = player();
  if (!p) return;
  // Only the target is assigned; entering again just repeats the assignment.
  for (const Ref<Enemy>& r : enemiesM1)
    if (Enemy* e = r.Get()) e->target = Ref<Transform>(&p->transform());
}

}  // namespace fs
