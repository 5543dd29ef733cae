/*
 * Drives a unit forward until its target is within attack range. OnEnter sets the animation, turns
 * on `hardLookAt` and stops roaming; UpdateState moves the unit along its own forward axis without
 * turning it, and changes to the roam state when the target is lost or to the fight state when it
 * is close.
 */
#include "enemies/ChaseBehaviour.h"

#include "enemies/EnemyUnit.h"
#include "enemies/FightBehaviour.h"
#include "enemies/RoamBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_COMPONENT(ChaseBehaviour) { type.Base<OVBehaviour>().Field("speedChase", &ChaseBehaviour::speedChase); }

void ChaseBehaviour::OnEnter(EnemyUnit& unit) {
  unit.enemyState = EnemyState::Chase;
  if (Animator* a = unit.animator.Get()) {
    a->SetBool("Walk", true);
    a->SetBool("Run", true);
    a->SetBool("SitIdle", false);
  }
  unit.hardLookAt = true;
  if (RoamBehaviour* roam = unit.roamState.Get()) roam->canRoam = false;
}

void ChaseBehaviour::UpdateState(EnemyUnit& unit) {
  if (!unit.isActivated) return;  // stunned or knocked back
  Transform* target = unit.target.Get();
  if (!target) {
    unit.ChangeState(unit.roamState.Get());
    return;
  }
  Transform& t = unit.transform();
  // Uses the fixed time step, so speedChase is a speed per second only if this runs once per such
  // step: 4 at 0.02 s moves 0.08.
  t.SetPosition(t.position() + t.forward() * (speedChase * Time::fixedDeltaTime()));
  // Measured after the move, so the step that brings the unit into range also starts the fight.
  if (Math::Distance(t.position(), target->position()) <= unit.attackRange) unit.ChangeState(unit.fightState.Get());
}

}  // namespace fs
