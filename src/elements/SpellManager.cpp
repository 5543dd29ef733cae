#include "elements/SpellManager.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(SpellManager) { type.Base<OVBehaviour>(); }

}  // namespace fs
