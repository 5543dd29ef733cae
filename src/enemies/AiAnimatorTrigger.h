#pragma once
// AiAnimatorTrigger: on an enemy's animated model; times its melee swing from the attack clip's
// events. StartExecuteAttack: the swing sound, the unit stops turning and moving. DoSomething (the
// blow): the hit sound, the damage volume on. EndExecuteAttack: turning and moving again, volume off.
#include "core/OVBehaviour.h"

namespace fs {

class EnemyUnit;
class TriggerDamageApply;

class AiAnimatorTrigger : public OVBehaviour {
 public:
  Ref<EnemyUnit> enemyUnit;                    // found among the model's parents
  Ref<TriggerDamageApply> triggerDamageApply;  // first damage volume below the model's parent; may be absent

  void Awake() override;  // registers the events
  void Start() override;  // finds the unit and the volume

  void StartExecuteAttack();
  void DoSomething();
  void EndExecuteAttack();
  void FootPrintRight() {}
  void FootPrintLeft() {}
};

}  // namespace fs
