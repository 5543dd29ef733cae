/*
 * Reads the way points once at start, then hands every platform an endless path tween; no
 * per-frame code follows.
 */
#include "world/PlatformMove.h"

#include "platform/resources/Registry.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace fs {

FS_COMPONENT(PlatformMove) {
  type.Base<OVBehaviour>()
      .Field("platformsParent", &PlatformMove::platformsParent)
      .Field("waypointsParent", &PlatformMove::waypointsParent);
}

void PlatformMove::Start() {
  Transform* points = waypointsParent.Get();
  Transform* movers = platformsParent.Get();
  if (!points || points->childCount() < 2 || !movers) {
    Log::Warning("PlatformMove " + name() + ": needs platforms and at least two way points; nothing moves.");
    return;
  }
  wayPoints.clear();
  // World positions are copied here, so moving a way point later does not change the path.
  for (Transform* p : points->children()) wayPoints.push_back(p->position());
  // Closes the loop: points A, B, C become A, B, C, A, and `ahead` is B, C, A. A lap thus ends
  // where it began, and restarting the tween shows no jump.
  wayPoints.push_back(wayPoints.front());
  // The platform stands on the first point: the tween goes through the others and back to it.
  const std::vector<Vector3> ahead(wayPoints.begin() + 1, wayPoints.end());
  for (Transform* platform : movers->children()) {
    platform->SetPosition(wayPoints.front());
    Tweens::Path(platform, ahead, kLapSeconds).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
  }
}

}  // namespace fs
