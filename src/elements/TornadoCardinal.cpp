/*
 * Moves one tornado and hits the enemies it enters. Start caches the body, sets the life timer and
 * the first velocity; each physics step then derives the velocity anew from the current forward
 * axis, so a turn made after spawning takes effect. A contact does not end the tornado: it flies
 * on and can hit further enemies.
 */
#include "elements/TornadoCardinal.h"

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

FS_COMPONENT(TornadoCardinal) { type.Base<OVBehaviour>(); }

void TornadoCardinal::Start() {
  _rb = gameObject().GetComponent<Rigidbody>();
  world().Destroy(&gameObject(), kLifetime);
  FixedUpdate();
}

void TornadoCardinal::FixedUpdate() {
  if (Rigidbody* rb = _rb.Get()) rb->SetVelocity(transform().forward() * kSpeed);
}

void TornadoCardinal::OnTriggerEnter(Collider& other) {
  Enemy* e = ProjectileMover::LivingEnemy(other.gameObject());
  if (!e) return;
  const int raise = Random::Range(0, 3);
  spells::Effect("PunchHit", e->transform().position() + Vec3::up * static_cast<float>(raise), Math::Identity(),
                 kHitEffectSize);
  spells::CamShake(3.f, 3.f, 0.1f);
  Ref<Enemy> keep(e);
  e->TakeDamage(kDamage);
  // The knock-back goes to an enemy still there after the damage.
  if (Enemy* k = keep.Get()) k->FeedBackDamage(transform().forward(), true);
}

}  // namespace fs
