#pragma once
// MissionSO: a mission asset, found by its asset name in the resource catalogue: a counted objective
// (collect or defeat marked objects). Its progress is stored under the asset name:
// name + "Complete" (1 once complete), name + "CompletionStade" (objects counted; may pass the target).
#include <string>

#include "platform/resources/Asset.h"
#include "platform/runtime/Event.h"

namespace fs {

class MissionSO : public Asset {
 public:
  // ---- designer fields
  std::string missionName;  // shown on the chapter screen
  int maxCompletion = 1;    // the target
  std::string iconCompletion;

  // ---- loaded from the store
  bool missionComplete = false;
  int currentcompletion = 0;

  Event<> missionUpdate;  // raised after every count

  void Init();           // loads the completion flag and the count
  void UpdateMission();  // counts one object; complete once the count reaches the target
};

}  // namespace fs
