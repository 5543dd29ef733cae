#include "core/Map.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(Map) { type.Base<OVBehaviour>(); }

}  // namespace fs
