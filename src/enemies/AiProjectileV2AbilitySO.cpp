/*
 * Supplies the per-shot step of the patterned cast: the base class settles when and from which
 * points to fire, and CreateSimpleProjectile makes the shot for one point. It copies the template
 * through CopyTemplateAt, then passes the copy's ProjectileMover to SetProjectileOverrides, which
 * works from this asset's own fields.
 */
#include "enemies/AiProjectileV2AbilitySO.h"

#include "elements/ProjectileMover.h"
#include "enemies/ProjectileOverrides.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

// The base named here is AiAbilitySO, not AiPatternedCastSO, so the inherited pattern fields have
// to be listed under this type. A designer field added to the pattern class needs a line here too.
FS_ASSET(AiProjectileV2AbilitySO) {
  type.Base<AiAbilitySO>()
      .Field("projectile", &AiProjectileV2AbilitySO::projectile)
      .Field("overrideSpeedAndDamage", &AiProjectileV2AbilitySO::overrideSpeedAndDamage)
      .Field("overrideSize", &AiProjectileV2AbilitySO::overrideSize)
      .Field("fireWithoutAnimation", &AiProjectileV2AbilitySO::fireWithoutAnimation)
      .Field("animationKeyTrigger", &AiProjectileV2AbilitySO::animationKeyTrigger)
      .Field("delay", &AiProjectileV2AbilitySO::delay)
      .Field("projectileSpeed", &AiProjectileV2AbilitySO::projectileSpeed)
      .Field("projectileDamage", &AiProjectileV2AbilitySO::projectileDamage)
      .Field("projectileSize", &AiProjectileV2AbilitySO::projectileSize)
      .Field("fireMode", &AiProjectileV2AbilitySO::fireMode)
      .Field("firePointsIndexes", &AiProjectileV2AbilitySO::firePointsIndexes)
      .Field("note", &AiProjectileV2AbilitySO::note)
      .Field("mainPointType", &AiProjectileV2AbilitySO::mainPointType)
      .Field("fireCount", &AiProjectileV2AbilitySO::fireCount)
      .Field("castCount", &AiProjectileV2AbilitySO::castCount)
      .Field("timeBetweenCasts", &AiProjectileV2AbilitySO::timeBetweenCasts)
      .Field("fireDirectionMode", &AiProjectileV2AbilitySO::fireDirectionMode);
}

GameObject* AiProjectileV2AbilitySO::CreateSimpleProjectile(Transform& point) {
  GameObject* copy = CopyTemplateAt(point, "no projectile template; nothing is fired");
  // CopyTemplateAt has already logged a missing template, so null is passed on without a second
  // message.
  if (!copy) return nullptr;
  if (ProjectileMover* p = copy->GetComponent<ProjectileMover>()) SetProjectileOverrides(*p);
  return copy;
}

void AiProjectileV2AbilitySO::SetProjectileOverrides(ProjectileMover& p) const { ApplyProjectileOverrides(*this, p); }

}  // namespace fs
