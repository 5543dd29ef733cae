#pragma once
// EnemyUnit: an ordinary enemy run by four state components on its own object: roaming or idling
// at its post, chasing the player, fighting by casting abilities, dying. The detection volume of the
// player sets and clears its target; the states follow. The machine runs once per physics step.
#include "enemies/Enemy.h"
#include "enemies/EnemyTypes.h"

namespace fs {

class ChaseBehaviour;
class DeathBehaviour;
class FightBehaviour;
class IState;
class RoamBehaviour;

class EnemyUnit : public Enemy {
 public:
  // ---- designer fields
  float attackRate = 2;  // seconds between two casts while fighting
  float cdAttack = 2;    // seconds left before the next cast

  // ---- state
  EnemyState enemyState = EnemyState::Sleep;
  Ref<RoamBehaviour> roamState;
  Ref<ChaseBehaviour> chaseState;
  Ref<FightBehaviour> fightState;
  Ref<DeathBehaviour> deathState;
  float criticalDistance = 0;  // = fightBehaviour.range
  float attackRange = 0;       // by enemy type

  // ---- life cycle
  void Start() override;        // base step, states, ranges, Roam, zone scaling
  void FixedUpdate() override;  // the current state's step

  // ---- machine
  void ChangeState(IState* newState);
  IState* currentState() const;
  void CastAbility();   // a uniform pick among the fight abilities; nothing while stunned
  void Die() override;  // enters the Death state (nothing when already dead)

  // ---- designer-wired helpers
  void Attack();        // stops patrolling
  void SetUnitState();  // labels the unit as chasing when the target is beyond criticalDistance
  float SetCriticalDistance() const;
  void PlayUnitState() {}

  // ---- zone scaling
  // Health and speed factors of a zone: Islands 2 / 1.25, Clouds 3 / 1.5, IceLands 2 / 2, else 1 / 1.
  static void ZoneFactors(const std::string& zone, float& healthFactor, float& speedFactor);
  void ApplyZoneScaling(const std::string& zone);

 private:
  friend class DeathBehaviour;
  Ref<Component> _current;  // the component behind the current state
  IState* _currentState = nullptr;
};

}  // namespace fs
