/*
 * Starts a single tween on the assigned platform, or logs a warning and moves nothing when none is
 * set.
 */
#include "world/GeyserJump.h"

#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace fs {

FS_COMPONENT(GeyserJump) { type.Base<OVBehaviour>().Field("platform", &GeyserJump::platform); }

void GeyserJump::Start() {
  Transform* p = platform.Get();
  if (!p) {
    Log::Warning("GeyserJump on '" + gameObject().name() + "': no platform");
    return;
  }
  Tweens::LocalMoveZ(*p, kRise, kRiseSeconds);
}

}  // namespace fs
