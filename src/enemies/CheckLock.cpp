#include "enemies/CheckLock.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(CheckLock) { type.Base<OVBehaviour>(); }

void CheckLock::KillAllEnemies() {}

}  // namespace fs
