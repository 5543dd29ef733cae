/*
 * Strikes a living enemy as the dome's trigger reaches it: damage first, then the stun, then
 * effect, sound and camera shake. ThunderSpell::AuraScale sets the damage and stun time right
 * after spawning the dome.
 */
#include "elements/ThunderDamage.h"

#include "elements/ProjectileMover.h"
#include "elements/SpellServices.h"
#include "enemies/Enemy.h"
#include "platform/physics/Collider.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_COMPONENT(ThunderDamage) {
  type.Base<OVBehaviour>().Field("damage", &ThunderDamage::damage).Field("timeStun", &ThunderDamage::timeStun);
}

void ThunderDamage::OnTriggerEnter(Collider& other) {
  Enemy* e = ProjectileMover::LivingEnemy(other.gameObject());
  if (!e) return;
  Ref<Enemy> keep(e);
  // Read before the damage, because the enemy may be gone afterwards and the effect still needs
  // its place.
  const Vector3 at = e->transform().position();
  e->TakeDamage(damage);
  if (Enemy* k = keep.Get()) k->SetThundered(timeStun);
  if (GameObject* fx = spells::Effect("ThunderStrike", at, Math::Identity(), kStrikeEffectSize))
    fx->transform().SetLocalEulerAngles({-90.f, 0.f, 0.f});
  spells::PlaySpellSound("ThunderCast", 1.5f, 2.0f);
  spells::CamShake(3.f, 3.f, 0.1f);
}

}  // namespace fs
