#pragma once
// FightBehaviour: the Fight state, and the enemy's fight configuration (its type, ranges, fire points
// and abilities). While the player is within range the unit casts an ability every attackRate
// seconds; beyond it, it chases again.
#include <vector>

#include "core/OVBehaviour.h"
#include "enemies/EnemyTypes.h"
#include "enemies/IState.h"
#include "platform/math/Color.h"
#include "platform/tween/Tween.h"

namespace fs {

class AiAbilitySO;
class Enemy;
class Transform;

class FightBehaviour : public OVBehaviour, public IState {
 public:
  // ---- designer fields
  bool showRange = false;
  Color rangeColor, detectionRangeColor;
  Ref<Transform> mainFirePoint;
  std::vector<Ref<Transform>> starFirePoints;
  EnemyType enemyType = EnemyType::Melee;
  float range = 0;           // attack range of a boss; critical distance of every unit
  float detectionRange = 0;  // drawing only
  float meleeRange = 0;
  float rangedRange = 0;
  std::vector<Ref<AiAbilitySO>> abilities;
  bool isOnTesting = false;
  Ref<Transform> testingTarget;

  // ---- state
  bool targetIsInRange = false;
  bool attacking = false;  // for 1 s after a cast without active time
  float currentDistanceToPlayer = 0;
  Ref<Transform> _target;  // the fight target (the player)
  Ref<Enemy> _enemy;

  // ---- life cycle
  void Start() override;

  // ---- state
  void OnEnter(EnemyUnit& unit) override;
  void UpdateState(EnemyUnit& unit) override;

  // ---- casting
  void CastAbility(AiAbilitySO* ability);
  float SetRange() const;  // attack range by enemy type
  Transform* FightTarget();

 private:
  float _activeTimer = 0;
};

}  // namespace fs
