#include "combat/CaptureLockIndicator.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(CaptureLockIndicator) { type.Base<OVBehaviour>(); }

void CaptureLockIndicator::SetTarget(Transform*, bool) {}

}  // namespace fs
