#include "enemies/Enemy.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(Enemy) { type.Base<OVBehaviour>(); }

}  // namespace fs
