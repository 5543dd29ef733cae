/*
 * Registers the raw image's fields and its SetTexture operation on top of Graphic's own.
 */
#include "platform/ui/RawImage.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(RawImage) {
  type.Base<Graphic>()
      .Field("texture", &RawImage::texture)
      .Field("uvRect", &RawImage::uvRect)
      .Operation("SetTexture", &RawImage::SetTexture);
}

}  // namespace fs
