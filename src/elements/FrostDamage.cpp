/*
 * Runs the frost sword's hits and its breakup, with one class serving both the root and its
 * shards. Start lets the root list its shards, a solid contact strikes and then calls Shatter, and
 * Shatter turns the root into a trigger and sends the shards flying. After that, hits from root
 * and shards alike arrive through OnTriggerEnter. canShatter tells an unbroken root from the rest,
 * while _root remembers the role after canShatter is cleared.
 */
#include "elements/FrostDamage.h"

#include "elements/ProjectileMover.h"
#include "elements/SpellServices.h"
#include "enemies/Enemy.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "world/ElementHits.h"

namespace fs {

FS_COMPONENT(FrostDamage) {
  type.Base<OVBehaviour>()
      .Field("canShatter", &FrostDamage::canShatter)
      .Field("damage", &FrostDamage::damage)
      .Field("boxColl", &FrostDamage::boxColl);
}

void FrostDamage::Start() {
  _root = canShatter;
  if (!canShatter) return;
  // The search also returns the root itself, which must stay out of the list or Shatter would
  // throw and destroy it as a shard.
  for (FrostDamage* fd : gameObject().GetComponentsInChildren<FrostDamage>(true))
    if (fd != this) frostDamages.emplace_back(fd);
}

void FrostDamage::Strike(Enemy& enemy, bool withEffect) {
  spells::PlaySpellSoundAt("LootBox", 2.f);
  if (withEffect) spells::Effect("FrostSpawn", transform().position(), Math::Identity(), kHitEffectSize);
  // The damage may remove the enemy, so it is looked up again through the Ref before being pushed.
  Ref<Enemy> keep(&enemy);
  enemy.TakeDamage(damage);
  if (Enemy* e = keep.Get()) e->Eject(e->PushFrom(transform().position()), kEjectForward, kEjectUp);
  spells::CamShake(3.f, 3.f, 0.1f);
}

void FrostDamage::OnCollisionEnter(const Collision& collision) {
  if (!_root) return;
  if (Enemy* e = ProjectileMover::LivingEnemy(collision.gameObject())) Strike(*e, false);
  if (!_onceShatter) Shatter();
}

void FrostDamage::OnTriggerEnter(Collider& other) {
  if (canShatter) return;
  if (Enemy* e = ProjectileMover::LivingEnemy(other.gameObject())) Strike(*e, true);
}

void FrostDamage::Shatter() {
  if (_onceShatter) return;
  BoxCollider* own = gameObject().GetComponent<BoxCollider>();
  if (own) own->SetTrigger(true);
  // Clearing this opens OnTriggerEnter for the root, which ignores contacts while the sword is
  // whole.
  canShatter = false;
  _onceShatter = true;
  ElementHits::Raise(world(), ElementType::frost, transform().position(), transform().lossyScale().x * 0.5f);
  spells::Effect("FrostSpawn", transform().position(), Math::Identity(), kShatterEffectSize);
  Ref<BoxCollider> ownRef(own);
  InvokeCallback(kRootTriggerSeconds, [ownRef] {
    if (BoxCollider* b = ownRef.Get()) b->SetEnabled(false);
  });
  const Vector3 centre = transform().position();
  Transform* trash = spells::Trash();
  for (const Ref<FrostDamage>& r : frostDamages) {
    FrostDamage* shard = r.Get();
    if (!shard) continue;
    Transform& t = shard->transform();
    // Shards must leave the sword before it goes: FrostSpell destroys the sword object at the end
    // of its swing, and they need longer to hop and sink.
    t.SetParent(trash, true);
    if (BoxCollider* b = shard->boxColl.Get()) b->SetEnabled(true);
    const int x = Random::Range(-kScatter, kScatter);
    const int z = Random::Range(-kScatter, kScatter);
    // From a centre of (10, 3, 0), x = -20 and z = 30 give a landing point of (-10, 5, 30).
    const Vector3 to = centre + Vector3(static_cast<float>(x), kJumpUp, static_cast<float>(z));
    Ref<GameObject> shardObject(&shard->gameObject());
    // The callbacks hold a Ref and not a pointer, since the shard may be gone before either tween
    // ends. The sink is measured from where the hop ended: a landing at y 5 sinks to -45.
    Tweens::Jump(t, to, kJumpHeight, 1, kJumpSeconds).OnComplete([shardObject] {
      GameObject* o = shardObject.Get();
      if (!o) return;
      Tweens::MoveY(o->transform(), o->transform().position().y - kSinkDepth, kSinkSeconds).OnComplete([shardObject] {
        if (GameObject* g = shardObject.Get()) g->world().Destroy(g);
      });
    });
  }
  frostDamages.clear();
}

}  // namespace fs
