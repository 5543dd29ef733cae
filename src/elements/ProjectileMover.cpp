/*
 * Flies a projectile and turns its first valid contact into damage and an impact effect. Start
 * sizes it, spawns the launch flash and sets the lifetime timer; FixedUpdate then drives the body
 * until Freeze stops it. Contacts arrive by OnCollisionEnter in solid mode or by the trigger
 * callbacks in trigger mode, and both routes end in SpawnImpact. `_exploded` is shared by the two
 * routes so that the impact happens once, and `speed` doubles as the flight switch that Freeze
 * turns off.
 */
#include "elements/ProjectileMover.h"

#include "combat/ExplosionDamage.h"
#include "combat/TriggerDamageApply.h"
#include "elements/SpellServices.h"
#include "enemies/Enemy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/PlayerTPS.h"
#include "presentation/EffectLifetime.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"
#include "world/ElementHits.h"

namespace fs {

FS_COMPONENT(ProjectileMover) {
  type.Base<OVBehaviour>()
      .Field("cantExplode", &ProjectileMover::cantExplode)
      .Field("isTriggerMode", &ProjectileMover::isTriggerMode)
      .Field("speed", &ProjectileMover::speed)
      .Field("hitOffset", &ProjectileMover::hitOffset)
      .Field("useFirePointRotation", &ProjectileMover::useFirePointRotation)
      .Field("rotationOffset", &ProjectileMover::rotationOffset)
      .Field("fromPlayer", &ProjectileMover::fromPlayer)
      .Field("hit", &ProjectileMover::hit)
      .Field("flash", &ProjectileMover::flash)
      .Field("damage", &ProjectileMover::damage)
      .Field("size", &ProjectileMover::size);
}

namespace {

// How long an effect's particles play: the particle system on the effect or, failing that, on its
// first child. 0 when neither has one.
float ParticleDuration(GameObject& effect) {
  ParticleSystem* ps = effect.GetComponent<ParticleSystem>();
  // Only the first child is tried; a particle system deeper down or on a later child is not found.
  if (!ps && effect.transform().childCount() > 0)
    ps = effect.transform().children().front()->gameObject().GetComponent<ParticleSystem>();
  return ps ? ps->duration : 0.f;
}

// Ends a spawned effect after its particles; one that cannot be timed ends by its own lifetime
// component, if it has one, and is otherwise left with a warning.
void EndAfterParticles(World& world, GameObject& effect) {
  float d = ParticleDuration(effect);
  if (d > 0.f)
    world.Destroy(&effect, d);
  else if (!effect.GetComponent<EffectLifetime>())
    Log::Warning("ProjectileMover: effect '" + effect.name() + "' has no particle system to time its end");
}

}  // namespace

bool ProjectileMover::BelongsToPlayer(const Collider& other) {
  Player* p = player();
  return p && other.transform().IsChildOf(&p->transform());
}

Enemy* ProjectileMover::LivingEnemy(const GameObject& object) {
  // Looks on the object itself, not on its parents, so a collider on a child object of an enemy
  // yields null.
  Enemy* e = object.GetComponent<Enemy>();
  return e && e->isAlive ? e : nullptr;
}

void ProjectileMover::KeepPlayerFireApart() {
  // Covers the fire layer against itself, then against the player's layer. A pair already ignored
  // is left alone, so further projectiles may call this freely.
  for (int other : {kPlayerFireLayer, kPlayerLayer})
    if (!Physics::GetIgnoreLayerCollision(kPlayerFireLayer, other))
      Physics::IgnoreLayerCollision(kPlayerFireLayer, other);
}

// ---- life cycle

void ProjectileMover::Awake() {
  OVBehaviour::Awake();
  if (gameObject().layer() == kPlayerFireLayer) KeepPlayerFireApart();
  if (isTriggerMode)
    if (Collider* c = gameObject().GetComponent<Collider>()) c->SetTrigger(true);
}

void ProjectileMover::Start() {
  transform().SetLocalScale(Vector3(size));
  if (Transform* trash = spells::Trash()) transform().SetParent(trash, true);
  // Null until Start has run; FixedUpdate and Freeze both check it and also accept a projectile
  // without a body.
  _rb = gameObject().GetComponent<Rigidbody>();
  if (GameObject* f = flash.Get()) {
    GameObject* copy =
        world().Instantiate(*f, transform().position(), Math::LookRotation(transform().forward()), spells::Trash());
    if (copy) EndAfterParticles(world(), *copy);
  }
  // The fallback end for a projectile that hits nothing, pierces, or has no impact effect to be
  // replaced by.
  world().Destroy(&gameObject(), kLifetime);
}

void ProjectileMover::FixedUpdate() {
  // Leaves the velocity untouched at 0, which is what lets the stop made by Freeze last.
  if (speed == 0.f) return;
  // Written anew at every physics step, so turning the transform also turns the flight.
  if (Rigidbody* rb = _rb.Get()) rb->SetVelocity(transform().forward() * speed);
}

// ---- operations

void ProjectileMover::FromPlayer() {
  fromPlayer = true;
  PlayerTPS* p = player<PlayerTPS>();
  Collider* mine = gameObject().GetComponent<Collider>();
  Collider* theirs = p ? p->coll.Get() : nullptr;
  // Ignores this one pair of colliders, which also covers a projectile that is not on the player's
  // fire layer.
  if (mine && theirs) world().GetModule<PhysicsWorld>().IgnoreCollision(*mine, *theirs, true);
}

void ProjectileMover::HurtEnemy(Enemy& enemy) {
  enemy.TakeDamage(damage);
  spells::CamShake(kShakeAmplitude, kShakeFrequency, kShakeSeconds);
}

void ProjectileMover::HurtPlayer() {
  if (PlayerTPS* p = player<PlayerTPS>()) p->TakeDamage(damage);
}

void ProjectileMover::Freeze() {
  // Cleared along with the velocity: otherwise the next FixedUpdate would write forward x speed
  // again.
  speed = 0.f;
  if (Rigidbody* rb = _rb.Get()) {
    rb->SetConstraints(kFreezeAll);
    rb->SetVelocity(Vector3(0.f));
  }
}

Quaternion ProjectileMover::ImpactRotation(const Quaternion& fallback) const {
  // First match wins: the projectile's own rotation turned half round its vertical axis, then a
  // non-zero designer offset, then the caller's fallback. The offset replaces the fallback and is
  // not added to it.
  if (useFirePointRotation) return transform().rotation() * Math::Euler(0.f, 180.f, 0.f);
  if (rotationOffset != Vector3(0.f)) return Math::Euler(rotationOffset);
  return fallback;
}

GameObject* ProjectileMover::SpawnImpact(const Vector3& at, const Quaternion& rotation) {
  GameObject* h = hit.Get();
  if (!h) return nullptr;
  GameObject* copy = world().Instantiate(*h, at, rotation, spells::Trash());
  if (!copy) return nullptr;
  copy->transform().SetLocalScale(Vector3(size));
  VfxManager::FitEmittersToScale(copy);
  // 0 is a real value and is passed on, giving a blast without damage; only a negative one leaves
  // the template's own.
  if (explosionDamage >= 0.f)
    for (ExplosionDamage* blast : copy->GetComponentsInChildren<ExplosionDamage>(true)) blast->damage = explosionDamage;
  EndAfterParticles(world(), *copy);
  lastImpact = copy;
  // With size 2 the hit is raised with a radius of 0.9. Enemy projectiles raise none.
  if (fromPlayer) ElementHits::Raise(world(), ElementType::fire, at, size * 0.45f);  // the blast reaches 0.45 x size
  return copy;
}

void ProjectileMover::Explosion(const Collider& other) {
  // Piercing projectiles leave here, so they keep their speed and make no explosion sound.
  if (cantExplode || _exploded) return;
  _exploded = true;
  Freeze();
  const int n = Random::Range(1, 4);
  const float pitch = Random::Range(1.2f, 1.75f);
  if (SoundManager* s = spells::Sound()) s->MultiSourceManager("Spell", "Explosion" + std::to_string(n), 0.75f, pitch);
  // Taken from the touched collider, so the effect sits on its surface and not at the projectile's
  // centre.
  const Vector3 at = other.ClosestPoint(transform().position());
  // Without a rotation offset the effect keeps the world's orientation.
  if (SpawnImpact(at, ImpactRotation(Math::Identity()))) world().Destroy(&gameObject());
}

// ---- contacts

void ProjectileMover::OnCollisionEnter(const Collision& collision) {
  // A body can report several contacts; after the first one `_exploded` keeps the rest from
  // hurting again or spawning a second effect.
  if (isTriggerMode || _exploded) return;
  GameObject& other = collision.gameObject();
  if (fromPlayer) {
    if (Enemy* e = LivingEnemy(other)) HurtEnemy(*e);
  } else if (collision.collider && TriggerDamageApply::IsPlayerBody(*collision.collider)) {
    HurtPlayer();
  }
  _exploded = true;
  Freeze();
  // With a normal of (0, 1, 0) and a hitOffset of 0.5 the effect appears half a unit above the
  // contact point.
  const Vector3 at = collision.point + collision.normal * hitOffset;
  // Without an impact effect the projectile is not removed here: it stays frozen until its
  // lifetime timer ends.
  if (SpawnImpact(at, ImpactRotation(Math::LookRotation(collision.normal)))) world().Destroy(&gameObject());
}

void ProjectileMover::OnTriggerEnter(Collider& other) {
  if (!isTriggerMode) return;
  GameObject& o = other.gameObject();
  if (fromPlayer && o.GetComponent<Enemy>()) {
    // A corpse (dead enemy) is passed through: no explosion, no damage.
    if (Enemy* e = LivingEnemy(o)) {
      // Explosion runs before the damage, so the enemy is read again through the Ref afterwards;
      // if it was destroyed meanwhile, Get gives null and no damage is dealt.
      Ref<Enemy> keep(e);
      Explosion(other);
      if (Enemy* still = keep.Get()) HurtEnemy(*still);
    }
    // Returning for dead enemies as well keeps them from the "Enemy" tag test at the end, which
    // would explode on them.
    return;
  }
  if (!fromPlayer && o.CompareTag("Player")) {
    // Corpses carry the tag too: they stop the projectile but only the player's own body is hurt.
    if (TriggerDamageApply::IsPlayerBody(other)) {
      HurtPlayer();
      Explosion(other);
    } else if (!BelongsToPlayer(other)) {
      // Tagged objects outside the player's hierarchy land here. The player's other colliders,
      // such as a trigger below its object, have no effect and the projectile flies on.
      Explosion(other);
    }
    return;
  }
  // Reached by an enemy projectile touching a tagged enemy, or by a player's projectile touching a
  // tagged object without an Enemy component. Neither case deals direct damage.
  if (o.CompareTag("Enemy")) Explosion(other);
}

void ProjectileMover::OnTriggerExit(Collider& other) {
  if (!(isTriggerMode && cantExplode && fromPlayer)) return;
  // With damage 1, an enemy crossed from side to side takes 1 on entry and 1 on exit, 2 in all;
  // one no longer alive on exit is skipped.
  if (Enemy* e = LivingEnemy(other.gameObject())) HurtEnemy(*e);
}

}  // namespace fs
