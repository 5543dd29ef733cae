#include "core/Portal.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(Portal) {
  type.Base<OVBehaviour>().Field("zone", &Portal::zone).Field("nextMap", &Portal::nextMap).Field("portalID", &Portal::portalID);
}

}  // namespace fs
