/*
 * Runs a unit's death from a single entry call, then finishes on timers. OnEnter applies the death
 * step, drops the loot through Drop, and hands the body to SinkBody, whose delayed callback leads
 * to DesActivateColliders and finally to hiding the object. The callbacks hold a Ref and do
 * nothing if the unit is gone by then.
 */
#include "enemies/DeathBehaviour.h"

#include "core/Game.h"
#include "core/ResourcesManager.h"
#include "enemies/EnemyUnit.h"
#include "enemies/HealthBar.h"
#include "enemies/VelkDissolve.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "presentation/VfxManager.h"
#include "progression/HealingOrb.h"
#include "progression/XpOrb.h"

namespace fs {

FS_COMPONENT(DeathBehaviour) {
  type.Base<OVBehaviour>()
      .Field("sinkBodyOnDeath", &DeathBehaviour::sinkBodyOnDeath)
      .Field("delay", &DeathBehaviour::delay)
      .Field("dissolve", &DeathBehaviour::dissolve);
}

namespace {

const Vector3 kLootOffset{2.f, 2.f, 2.f};
constexpr const char* kCoins[] = {"MiniCoin", "MediumCoin", "BigCoin"};

}  // namespace

void DeathBehaviour::OnEnter(EnemyUnit& unit) {
  enemyUnit = Ref<EnemyUnit>(&unit);
  unit.enemyState = EnemyState::Death;
  // Must come before DeathParameters, which clears isAlive. The slow motion also looks for one
  // enemy left on the map, which is the dying unit itself.
  if (unit.isAlive) unit.SlowMotionOnDeath();
  unit.DeathParameters();
  DropLoots(unit);
  if (unit.hasHealthBar)
    if (HealthBar* bar = unit.healthBar.Get()) bar->FadeBar();
  SinkBody(unit);
  unit.DeathSound();
}

GameObject* DeathBehaviour::Drop(EnemyUnit& unit, const std::string& name, float size) {
  // Recorded before the spawn is tried, so the name is listed even when no piece appears.
  lastLoot.push_back(name);
  Game* g = game();
  VfxManager* vfx = g ? g->vfxManager.Get() : nullptr;
  if (!vfx) return nullptr;
  Vector3 at = unit.transform().position();
  GameObject* piece = vfx->GetNPlayVfxCustomParent(name, at + kLootOffset, Math::Identity(), g->trash.Get(), size);
  if (!piece) return nullptr;
  // The piece hops away from the body; the two offsets are drawn in this order.
  int a = Random::Range(-5, 5);
  int b = Random::Range(-5, 5);
  // With the unit at (10, 0, 10), a = -5 and b = 4, the piece lands at (5, 2, 14).
  Tweens::Jump(piece->transform(), {at.x + float(a), at.y + 2.f, at.z + float(b)}, kJumpPower, 1, kJumpSeconds);
  return piece;
}

void DeathBehaviour::DropLoots(EnemyUnit& unit) {
  lastLoot.clear();
  lastXp = unit._baseHealth;
  lastHeal = 0;
  if (GameObject* orb = Drop(unit, "OrbXP", kLootSize))
    if (XpOrb* xp = orb->GetComponent<XpOrb>()) xp->xpAdd = lastXp;
  if (Random::Range(0, 7) <= 1) {
    lastHeal = Random::Range(1, 3);
    if (GameObject* orb = Drop(unit, "OrbHeal", kLootSize))
      if (HealingOrb* heal = orb->GetComponent<HealingOrb>()) heal->hpHeal = static_cast<float>(lastHeal);
  }
  int coins = Random::Range(0, 4);
  for (int i = 0; i < coins; ++i) Drop(unit, kCoins[Random::Range(0, 3)], kCoinSize);
  if (Random::Range(0, 9) <= 2) {
    ResourcesManager* resources = resourcesManager();
    // The fs:: is needed: inside this class, plain Drop names the member function.
    const fs::Drop* drop = resources ? resources->GetWeightedDrop() : nullptr;
    if (drop && !drop->item.empty()) Drop(unit, drop->item, kCoinSize);
  }
}

void DeathBehaviour::SinkBody(EnemyUnit& unit) {
  // Without this flag the body stays as it is, and dissolve has no effect either.
  if (!sinkBodyOnDeath) return;
  unit.FreezeRigidBody();
  if (Rigidbody* body = unit.rb.Get()) body->SetKinematic(true);
  if (dissolve)
    if (VelkDissolve* d = unit.gameObject().GetComponent<VelkDissolve>()) d->Dissolve(delay);
  Ref<EnemyUnit> self(&unit);
  // With the default delay the colliders go off at 1.5 + 2 = 3.5 s, and the object is hidden 1 s
  // later.
  InvokeCallback(delay + kCollidersOffAfter, [this, self] {
    if (EnemyUnit* u = self.Get()) DesActivateColliders(*u);
  });
}

void DeathBehaviour::DesActivateColliders(EnemyUnit& unit) {
  for (Collider* c : unit.gameObject().GetComponentsInChildren<Collider>(true)) c->SetEnabled(false);
  // Done after the colliders are off, so the body has nothing to collide with once it is dynamic
  // again.
  if (Rigidbody* body = unit.rb.Get())
    if (body->isKinematic()) body->SetKinematic(false);
  Ref<GameObject> object(&unit.gameObject());
  InvokeCallback(kHideAfter, [object] {
    if (GameObject* o = object.Get()) o->SetActive(false);
  });
}

}  // namespace fs
