#pragma once
// FrostDamage: the damage of the frost sword and of each of its shards. The sword root (canShatter)
// collects its shards; its first solid contact, with anything, breaks it apart (Shatter): the root
// becomes a trigger that still hurts for 0.5 s and the shards fly out in a hop to random points
// around it, hurting every living enemy they pass through, then sink 50 units and are gone.
// A living enemy struck by the whole root takes the root's damage and is pushed straight away.
#include <vector>

#include "core/OVBehaviour.h"

namespace fs {

class BoxCollider;
class Enemy;

class FrostDamage : public OVBehaviour {
 public:
  // ---- designer fields
  bool canShatter = false;   // the sword root
  float damage = 0.f;        // per hit; the root's is set by the spell level
  Ref<BoxCollider> boxColl;  // a shard's hit volume, enabled when it flies

  // ---- state
  bool _onceShatter = false;
  bool _root = false;  // had canShatter when first activated
  std::vector<Ref<FrostDamage>> frostDamages;

  // ---- tuning
  static constexpr float kShatterEffectSize = 25.f, kHitEffectSize = 5.f;
  static constexpr float kRootTriggerSeconds = 0.5f;
  static constexpr int kScatter = 50;  // shards land within [-50, 49] on x and z
  static constexpr float kJumpHeight = 10.f, kJumpUp = 2.f, kJumpSeconds = 0.5f;
  static constexpr float kSinkDepth = 50.f, kSinkSeconds = 1.f;
  static constexpr float kEjectForward = 3.f, kEjectUp = 1.f;

  // ---- life cycle
  void Start() override;  // the root gathers its shards

  // ---- contacts
  void OnCollisionEnter(const Collision& collision) override;
  void OnTriggerEnter(Collider& other) override;

  void Shatter();

 private:
  void Strike(Enemy& enemy, bool withEffect);
};

}  // namespace fs
