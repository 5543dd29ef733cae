#pragma once
// MissionSO: a mission asset, found by its asset name in the resource catalogue.
#include "platform/resources/Asset.h"
#include "platform/runtime/Event.h"

namespace fs {

class MissionSO : public Asset {
 public:
  Event<> missionUpdate;  // raised when the mission's progress changes
};

}  // namespace fs
