/*
 * Specialises the patterned cast for bosses: the base class does the timing and picks the points,
 * while this class adds a log line and supplies the copy made at each point.
 */
#include "enemies/AiBossSuperPowerSO.h"

#include "platform/resources/Registry.h"
#include "platform/runtime/Log.h"

namespace fs {

FS_ASSET(AiBossSuperPowerSO) {
  type.Base<AiAbilitySO>()
      .Field("projectile", &AiBossSuperPowerSO::projectile)
      .Field("fireWithoutAnimation", &AiBossSuperPowerSO::fireWithoutAnimation)
      .Field("animationKeyTrigger", &AiBossSuperPowerSO::animationKeyTrigger)
      .Field("delay", &AiBossSuperPowerSO::delay)
      .Field("fireMode", &AiBossSuperPowerSO::fireMode)
      .Field("firePointsIndexes", &AiBossSuperPowerSO::firePointsIndexes)
      .Field("note", &AiBossSuperPowerSO::note)
      .Field("mainPointType", &AiBossSuperPowerSO::mainPointType)
      .Field("fireCount", &AiBossSuperPowerSO::fireCount)
      .Field("castCount", &AiBossSuperPowerSO::castCount)
      .Field("timeBetweenCasts", &AiBossSuperPowerSO::timeBetweenCasts)
      .Field("fireDirectionMode", &AiBossSuperPowerSO::fireDirectionMode);
}

// Logged once per cast, before any wait: with animation, the first copy follows `delay` seconds
// later.
void AiBossSuperPowerSO::Fire(Enemy& enemy) {
  Log::Info("FIRING ! ");
  AiPatternedCastSO::Fire(enemy);
}

// Called by the base class for each point that is still usable when its turn comes; returns null
// when no template is set.
GameObject* AiBossSuperPowerSO::CreateSimpleProjectile(Transform& point) {
  return CopyTemplateAt(point, "no template to cast; nothing is fired");
}

}  // namespace fs
