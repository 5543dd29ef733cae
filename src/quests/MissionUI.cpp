#include "quests/MissionUI.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(MissionUI) { type.Base<OVBehaviour>(); }

void MissionUI::StartLoad() {}
void MissionUI::RefreshMission() {}

}  // namespace fs
