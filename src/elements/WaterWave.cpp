/*
 * Rolls the wave forward and throws the enemies it enters. WaterSpell fills in the damage and
 * forces right after creating the wave. Start caches the body and starts the life timer, and each
 * physics step sets the velocity again, so a change of speed from a collision does not last.
 */
#include "elements/WaterWave.h"

#include "elements/ProjectileMover.h"
#include "elements/SpellServices.h"
#include "enemies/Enemy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_COMPONENT(WaterWave) {
  type.Base<Spell>().Field("forwardForce", &WaterWave::forwardForce).Field("upForce", &WaterWave::upForce);
}

void WaterWave::Start() {
  _rb = gameObject().GetComponent<Rigidbody>();
  world().Destroy(&gameObject(), kLifetime);
  FixedUpdate();  // rolling from the first step on
}

void WaterWave::FixedUpdate() {
  if (Rigidbody* rb = _rb.Get()) rb->SetVelocity(transform().forward() * kSpeed);
}

void WaterWave::OnTriggerEnter(Collider& other) {
  Enemy* e = ProjectileMover::LivingEnemy(other.gameObject());
  if (!e) return;
  spells::PlaySpellSound("WaterAura", 0.7f, 1.0f);
  const int raise = Random::Range(0, 3);
  spells::Effect("PunchHit", e->transform().position() + Vec3::up * static_cast<float>(raise), Math::Identity(),
                 kHitEffectSize);
  spells::CamShake(3.f, 3.f, 0.1f);
  Ref<Enemy> keep(e);
  e->TakeDamage(baseDamage);
  // Damage comes first; the throw, along the wave's direction rather than away from its centre,
  // goes to an enemy still present.
  if (Enemy* k = keep.Get()) k->Eject(transform().forward(), forwardForce, upForce);
}

}  // namespace fs
