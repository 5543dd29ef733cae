/*
 * Registers TutoStep as a component with triggerName as its data field.
 */
#include "core/TutoStep.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(TutoStep) { type.Base<OVBehaviour>().Field("triggerName", &TutoStep::triggerName); }

}  // namespace fs
