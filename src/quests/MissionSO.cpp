/*
 * Keeps a mission's progress in step with the key-value store: the count and the completion flag
 * are read on Init and written back after each counted object.
 */
#include "quests/MissionSO.h"

#include "core/DataManager.h"
#include "core/OVBehaviour.h"
#include "platform/resources/Registry.h"
#include "platform/storage/KeyValueStore.h"
#include "progression/CollectableItems.h"

namespace fs {

FS_ASSET(MissionSO) {
  type.Field("missionName", &MissionSO::missionName)
      .Field("maxCompletion", &MissionSO::maxCompletion)
      .Field("iconCompletion", &MissionSO::iconCompletion);
}

void MissionSO::Init() {
  DataManager* data = OVBehaviour::dataManager();
  if (!data) return;
  missionComplete = data->store().GetInt(name() + "Complete", 0) != 0;
  currentcompletion = data->store().GetInt(name() + "CompletionStade", 0);
}

void MissionSO::UpdateMission() {
  // With a target of 3, the third call finds 3 >= 3 and sets the flag. Later calls still count,
  // and the saturating add stops at the limit instead of wrapping.
  currentcompletion = SaturatingAdd(currentcompletion, 1);
  if (currentcompletion >= maxCompletion) missionComplete = true;
  if (DataManager* data = OVBehaviour::dataManager()) {
    data->store().SetMany({{name() + "CompletionStade", StoredValue(currentcompletion)},
                           {name() + "Complete", StoredValue(missionComplete ? 1 : 0)}});
  }
  missionUpdate.Invoke();
}

}  // namespace fs
