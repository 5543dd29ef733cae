/*
 * Adds a timed attack rhythm to the ordinary enemy. Update counts `cdAttack` down while Engaged
 * holds and calls BossAttack when it has run out; that picks an index for CastIndex, which casts
 * through FightBehaviour. Die runs the enemy's death first, then leaves the badge, starts the
 * dissolve and chains two delayed steps that put the object away.
 */
#include "enemies/Boss.h"

#include "core/Game.h"
#include "enemies/AiAbilitySO.h"
#include "enemies/FightBehaviour.h"
#include "enemies/VelkDissolve.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"

namespace fs {

FS_COMPONENT(Boss) {
  type.Base<Enemy>()
      .Field("attackRate", &Boss::attackRate)
      .Field("cdAttack", &Boss::cdAttack)
      .Field("bossActivated", &Boss::bossActivated)
      .Field("iAirMeter", &Boss::iAirMeter)
      .Field("haveBadge", &Boss::haveBadge)
      .Field("badge", &Boss::badge)
      .Field("forceAbility", &Boss::forceAbility)
      .Field("abilityToTest", &Boss::abilityToTest)
      .Operation("BossAttack", &Boss::BossAttack);
}

void Boss::Start() {
  Enemy::Start();
  if (!fightBehaviour) fightBehaviour = gameObject().GetComponent<FightBehaviour>();
}

bool Boss::Engaged() const {
  Game* g = game();
  return g && g->state() == States::Playing && isAlive && isActivated && !stun && bossActivated && target;
}

float Boss::MeterFill() const {
  if (attackRate <= 0.f) return 1.f;
  // With attackRate 3 and cdAttack 0.75 this gives 1 - 0.25 = 0.75. The clamp covers a timer that
  // starts above attackRate or has just dipped below zero.
  return std::clamp(1.f - cdAttack / attackRate, 0.f, 1.f);
}

void Boss::Update() {
  Enemy::Update();
  // The timer and meter stand still while the boss is not engaged, so a stun postpones the next
  // cast instead of using up its wait.
  if (!Engaged()) return;
  // Tested before this frame's time is taken off, so a timer that runs out now casts on the next
  // engaged frame. The reset drops the overshoot: from -0.01 it restarts at 3, not 2.99.
  if (cdAttack <= 0.f) {
    BossAttack();
    cdAttack = attackRate;
  }
  cdAttack -= Time::deltaTime();
  if (Image* meter = iAirMeter.Get()) meter->fillAmount = MeterFill();
}

void Boss::CastIndex(int index) {
  FightBehaviour* fight = fightBehaviour.Get();
  const int count = fight ? static_cast<int>(fight->abilities.size()) : 0;
  // `abilityToTest` comes unchecked from the designer, so the range is tested here. Without a
  // FightBehaviour the count is 0 and every index is refused.
  if (index < 0 || index >= count) {
    Log::Warning(name() + ": no ability " + std::to_string(index) + " among its " + std::to_string(count) +
                 "; nothing is cast");
    return;
  }
  fight->CastAbility(fight->abilities[static_cast<size_t>(index)].Get());
}

void Boss::BossAttack() {
  if (forceAbility) {
    // -1 is caught here so that it casts nothing without CastIndex's warning.
    if (abilityToTest != -1) CastIndex(abilityToTest);
    return;
  }
  FightBehaviour* fight = fightBehaviour.Get();
  const int count = fight ? static_cast<int>(fight->abilities.size()) : 0;
  if (count == 0) {
    Log::Warning(name() + ": a boss without abilities; nothing is cast");
    return;
  }
  CastIndex(Random::Range(0, count));
}

void Boss::Die() {
  // Keeps a repeated call from leaving a second badge and starting the put-away again.
  if (!isAlive) return;
  Enemy::Die();
  Game* g = game();
  if (haveBadge)
    if (const GameObject* b = badge.Get())
      world().Instantiate(*b, transform().position() + Vec3::up * kBadgeHeight, Math::Identity(),
                          g && g->trash ? g->trash.Get() : nullptr);
  if (VelkDissolve* d = gameObject().GetComponent<VelkDissolve>()) d->Dissolve(kDissolveSeconds);
  // The dissolve has been over for 2 s when this runs. The second wait is started from inside the
  // first, so the object goes inactive at 3.5 + 1 = 4.5 s.
  InvokeCallback(kPutAwaySeconds, [this] {
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>(true)) c->SetEnabled(false);
    if (Rigidbody* body = rb.Get())
      if (body->isKinematic()) body->SetKinematic(false);
    InvokeCallback(kDeactivateSeconds, [this] { gameObject().SetActive(false); });
  });
}

}  // namespace fs
