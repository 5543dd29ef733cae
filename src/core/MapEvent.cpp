/*
 * Counts each raise before invoking onRaised, so bound effects already see the new count.
 */
#include "core/MapEvent.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(MapEvent) {
  type.Base<OVBehaviour>().Field("onRaised", &MapEvent::onRaised).Operation("Raise", &MapEvent::Raise);
}

void MapEvent::Raise() {
  ++raised;
  onRaised.Invoke();
}

}  // namespace fs
