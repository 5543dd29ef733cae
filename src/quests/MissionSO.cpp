#include "quests/MissionSO.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_ASSET(MissionSO) {}

}  // namespace fs
