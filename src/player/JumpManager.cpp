#include "player/JumpManager.h"

#include "platform/resources/Registry.h"
#include "player/PlayerControllerTPS.h"

namespace fs {

FS_COMPONENT(JumpManager) { type.Base<OVBehaviour>().Field("baseJumpForce", &JumpManager::baseJumpForce); }

void JumpManager::Start() { _playerController = gameObject().GetComponent<PlayerControllerTPS>(); }
void JumpManager::Jump() {}
void JumpManager::SecondJump() {}
void JumpManager::BaseJump() {}
void JumpManager::BaseSecondJump() {}
void JumpManager::InitJumpTalent() {}

}  // namespace fs
