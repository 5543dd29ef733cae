/*
 * Registers the marker component with its base type and no fields.
 */
#include "elements/ThunderRoam.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(ThunderRoam) { type.Base<OVBehaviour>(); }

}  // namespace fs
