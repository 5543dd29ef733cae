/*
 * Registers the placement values of a preview template, so they can be set per template as data.
 */
#include "progression/PreviewItem.h"

#include "platform/resources/Registry.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_COMPONENT(PreviewItem) {
  type.Base<OVBehaviour>()
      .Field("position", &PreviewItem::position)
      .Field("rotation", &PreviewItem::rotation)
      .Field("scale", &PreviewItem::scale);
}

}  // namespace fs
