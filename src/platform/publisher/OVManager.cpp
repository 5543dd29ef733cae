#include "platform/publisher/OVManager.h"

namespace fs {

void OVManager::Awake() { instance = this; }

}  // namespace fs
