#include "combat/BattleManager.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(BattleManager) { type.Base<OVBehaviour>(); }

void BattleManager::Attack() {}
void BattleManager::OnLockButtonPressed() {}
void BattleManager::RaycastNewTarget() {}

}  // namespace fs
