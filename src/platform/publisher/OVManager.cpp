#include "platform/publisher/OVManager.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(OVManager) {}

void OVManager::Awake() { instance = this; }

}  // namespace fs
