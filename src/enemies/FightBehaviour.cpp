/*
 * Decides on each step of a fight whether the unit casts, waits or goes back to chasing.
 * UpdateState finds the target, measures the distance and compares it with the unit's attackRange,
 * which EnemyUnit::Start took from SetRange, so later edits to the ranges here do not reach it. A
 * due cast goes to EnemyUnit::CastAbility, which picks an ability and returns to CastAbility here.
 * The cooldown is kept on the unit, not in this component.
 */
#include "enemies/FightBehaviour.h"

#include "core/Player.h"
#include "enemies/AiAbilitySO.h"
#include "enemies/ChaseBehaviour.h"
#include "enemies/EnemyUnit.h"
#include "enemies/RoamBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace fs {

FS_COMPONENT(FightBehaviour) {
  type.Base<OVBehaviour>()
      .Field("showRange", &FightBehaviour::showRange)
      .Field("rangeColor", &FightBehaviour::rangeColor)
      .Field("detectionRangeColor", &FightBehaviour::detectionRangeColor)
      .Field("mainFirePoint", &FightBehaviour::mainFirePoint)
      .Field("starFirePoints", &FightBehaviour::starFirePoints)
      .Field("enemyType", &FightBehaviour::enemyType)
      .Field("range", &FightBehaviour::range)
      .Field("detectionRange", &FightBehaviour::detectionRange)
      .Field("meleeRange", &FightBehaviour::meleeRange)
      .Field("rangedRange", &FightBehaviour::rangedRange)
      .Field("abilities", &FightBehaviour::abilities)
      .Field("isOnTesting", &FightBehaviour::isOnTesting)
      .Field("testingTarget", &FightBehaviour::testingTarget);
}

namespace {
constexpr float kAttackingSeconds = 1.f;
}

void FightBehaviour::Start() {
  _enemy = gameObject().GetComponent<Enemy>();
  // Called for its side effect of filling _target early; if there is no player yet, UpdateState
  // tries again on its steps.
  FightTarget();
}

// In testing mode the result is testingTarget even when that is null, with no fallback to the
// player. Otherwise the cached target is used, and null comes back while no player exists.
Transform* FightBehaviour::FightTarget() {
  if (isOnTesting) return (_target = testingTarget).Get();
  // The player is looked up again when the one found first is gone (a new run of the scene).
  if (!_target)
    if (Player* p = player()) {
      _target = Ref<Transform>(&p->transform());
      // Copied so that switching isOnTesting on later keeps the player as target until another is
      // assigned.
      testingTarget = _target;
    }
  return _target.Get();
}

float FightBehaviour::SetRange() const {
  switch (enemyType) {
    case EnemyType::Melee: return meleeRange;
    case EnemyType::Ranged: return rangedRange;
    // Boss lands here and uses range directly, as would a value outside the enumeration.
    default: return range;
  }
}

// Leaves cdAttack alone, so entering the fight again does not by itself grant an immediate cast.
void FightBehaviour::OnEnter(EnemyUnit& unit) {
  unit.enemyState = EnemyState::Attack;
  if (RoamBehaviour* roam = unit.roamState.Get()) roam->canRoam = false;
  if (enemyType == EnemyType::Ranged)
    if (Animator* a = unit.animator.Get()) {
      a->SetBool("Walk", false);
      a->SetBool("Run", false);
      a->SetBool("SitIdle", false);
    }
}

void FightBehaviour::UpdateState(EnemyUnit& unit) {
  if (!unit.isAlive) return;
  Transform* t = FightTarget();
  if (!t) return;  // nobody to fight: stay put
  currentDistanceToPlayer = Math::Distance(unit.transform().position(), t->position());
  // The comparison is strict, so a target at exactly attackRange is still fought. The return after
  // the change keeps this state from casting in a step that already belongs to the chase.
  if (currentDistanceToPlayer > unit.attackRange) {
    targetIsInRange = false;
    unit.ChangeState(unit.chaseState.Get());
    return;
  }
  targetIsInRange = true;
  // The cooldown restarts even if CastAbility did nothing, for instance while stunned. The casting
  // step already counts towards the next wait: with an attackRate of 2 and steps of 0.02 s,
  // cdAttack ends that step at 1.98 and the next cast comes about 100 steps after this one.
  if (unit.cdAttack <= 0.f) {
    unit.CastAbility();
    unit.cdAttack = unit.attackRate;
  }
  unit.cdAttack -= Time::fixedDeltaTime();
}

void FightBehaviour::CastAbility(AiAbilitySO* ability) {
  if (!ability) return;
  Transform& caster = gameObject().transform();
  if (ability->hasActiveTimer) {
    // The end runs when the time is up, also if the caster died meanwhile; a caster destroyed by
    // then takes its timer with it.
    Ref<Transform> casterRef(&caster);
    // The completion callback runs activeTime seconds later, so it holds Refs it can check instead
    // of raw pointers.
    Ref<AiAbilitySO> abilityRef(ability);
    _activeTimer = 0.f;
    // The value runs linearly from 0 to activeTime over activeTime seconds, so _activeTimer equals
    // the seconds elapsed: 1.5 after 1.5 s of a 4 s ability.
    Tweens::Value(
        0.f, ability->activeTime, ability->activeTime, [this](float v) { _activeTimer = v; }, this)
        .SetEase(Ease::Linear)
        .OnComplete([casterRef, abilityRef] {
          if (Transform* c = casterRef.Get())
            if (AiAbilitySO* a = abilityRef.Get()) a->KillAbility(*c);
        });
    ability->UseAbility(caster);
    return;
  }
  // Without an active time no KillAbility call is scheduled; the attacking flag marks the cast
  // instead.
  ability->UseAbility(caster);
  attacking = true;
  InvokeCallback(kAttackingSeconds, [this] { attacking = false; });
}

}  // namespace fs
