#include "progression/MoneyManager.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(MoneyManager) { type.Base<OVBehaviour>(); }

}  // namespace fs
