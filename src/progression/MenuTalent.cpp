/*
 * Registers the talent tab's component, which adds no behaviour of its own.
 */
#include "progression/MenuTalent.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(MenuTalent) { type.Base<OVBehaviour>(); }

}  // namespace fs
