/*
 * Brings an enemy back to its post, then lets it stand, sit or patrol until it has a target.
 * OnEnter sets the flags, and UpdateState turns them into one WayBackStep or PatrolStep per call.
 * Arriving at the post starts a turn, and the end of that turn calls IdleBehaviour, which alone
 * switches patrolling on. Setup must have run first, because the way back reads the position and
 * facing it stored.
 */
#include "enemies/RoamBehaviour.h"

#include "core/Game.h"
#include "enemies/ChaseBehaviour.h"
#include "enemies/EnemyUnit.h"
#include "platform/animation/Animator.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace fs {

FS_COMPONENT(RoamBehaviour) {
  type.Base<OVBehaviour>()
      .Field("wayPointsParent", &RoamBehaviour::wayPointsParent)
      .Field("pathColor", &RoamBehaviour::pathColor)
      .Field("distanceThreshold", &RoamBehaviour::distanceThreshold)
      .Field("aiSteer", &RoamBehaviour::aiSteer)
      .Field("idleType", &RoamBehaviour::idleType);
}

namespace {

Vector3 AtHeight(const Vector3& p, float y) { return {p.x, y, p.z}; }

// Depth first, a node before its own children: A with child A1, then B, gives A, A1, B. The patrol
// follows this order.
void CollectBelow(Transform& node, std::vector<Ref<Transform>>& out) {
  for (int i = 0; i < node.childCount(); ++i) {
    Transform* child = node.GetChild(i);
    out.emplace_back(child);
    CollectBelow(*child, out);
  }
}

}  // namespace

// The guard keeps the first position as the post, even if this is called again after the unit has
// moved.
void RoamBehaviour::Setup(EnemyUnit& unit) {
  if (_setUp) return;
  _setUp = true;
  firstPos = unit.transform().position();
  firstRot = unit.transform().localEulerAngles();
  aiSpeed = unit.speed;
  if (idleType != IdleType::Roam)
    if (Transform* parent = wayPointsParent.Get()) world().Destroy(&parent->gameObject());
}

void RoamBehaviour::OnEnter(EnemyUnit& unit) {
  unit.enemyState = EnemyState::Sleep;
  unit.hardLookAt = false;
  // The patrol index and target are kept, so a patrol broken off by a chase goes on with the same
  // point once the unit has been home.
  canRoam = false;
  backToPoint = true;
}

void RoamBehaviour::UpdateState(EnemyUnit& unit) {
  if (unit.target) {
    unit.ChangeState(unit.chaseState.Get());
    return;
  }
  float dt = Time::fixedDeltaTime();
  if (canRoam) {
    // A stunned or dead unit that still has a point takes no patrol step and keeps its patrol.
    if (unit.isAlive && !unit.stun && HasPatrolPoint()) {
      PatrolStep(unit, dt);
      return;
    }
    if (!HasPatrolPoint()) {
      // The points are gone (a map reload cleared them): back to the post, and stand there.
      canRoam = false;
      backToPoint = true;
    }
  }
  if (backToPoint) WayBackStep(unit, dt);
}

bool RoamBehaviour::HasPatrolPoint() const { return bool(aiCurrentTarget); }

void RoamBehaviour::IdleBehaviour(EnemyUnit& unit) {
  Animator* a = unit.animator.Get();
  if (a) {
    a->SetBool("Run", false);
    a->SetBool("Walk", false);
    a->SetBool("SitIdle", false);
  }
  if (idleType == IdleType::Sit) {
    if (a) a->SetBool("SitIdle", true);
    return;
  }
  if (idleType != IdleType::Roam) return;
  SetupWayPoints();
  size_t live = 0;
  for (const Ref<Transform>& p : wayPoints) live += bool(p);
  // The list counts the parent too, so 2 means the parent and one point below it.
  if (live < 2 || !aiCurrentTarget) return;  // nothing to patrol: stand at the post
  // Must be set before Refresh, since Advance does nothing while canRoam is false.
  canRoam = true;
  if (a) a->SetBool("Walk", true);
  Refresh(unit);
}

void RoamBehaviour::SetupWayPoints() {
  if (_onceWp) return;
  // Set even when there is no parent: the points are collected on the first call or not at all.
  _onceWp = true;
  Transform* parent = wayPointsParent.Get();
  if (!parent) return;
  // The points stay where they are while the unit walks: they move under the trash container.
  Game* g = game();
  if (g && g->trash) parent->SetParent(g->trash.Get(), true);
  wayPoints.clear();
  wayPoints.emplace_back(parent);
  CollectBelow(*parent, wayPoints);
  _finaleDest = wayPoints.back();
  if (wayPoints.size() >= 2) {
    aiTargetIndex = 1;
    aiCurrentTarget = wayPoints[1];
  }
}

// Advance compares the unit with the old nextPos, so it runs before nextPos moves to the new
// point. A unit that has not arrived keeps its point and just gets a new wait.
void RoamBehaviour::Refresh(EnemyUnit& unit) {
  _timerRefresh = 0.f;
  Advance(unit);
  _waitToRefresh = Random::Range(kRefreshMin, kRefreshMax);
  Transform* point = aiCurrentTarget.Get();
  if (!point) return;
  Transform& t = unit.transform();
  nextPos = AtHeight(point->position(), t.position().y);
  Vector3 flat = nextPos - t.position();
  // On top of the point there is no direction to look in, so the turn is left out.
  if (Math::SqrMagnitude(flat) > 1e-10f) Tweens::Rotate(t, Math::LookRotation(flat), kTurnSeconds);
}

// Needs a live aiCurrentTarget, which UpdateState checks. A unit that arrives early stands there
// until the wait is over.
void RoamBehaviour::PatrolStep(EnemyUnit& unit, float dt) {
  Transform& t = unit.transform();
  nextPos = AtHeight(aiCurrentTarget->position(), t.position().y);
  if (_timerRefresh >= _waitToRefresh) {
    Refresh(unit);
    return;
  }
  _timerRefresh += dt;
  t.SetPosition(Math::MoveTowards(t.position(), nextPos, kWalkSpeed * dt));
  if (Animator* a = unit.animator.Get()) a->SetBool("Walk", Math::Distance(t.position(), nextPos) >= distanceThreshold);
}

void RoamBehaviour::Advance(EnemyUnit& unit) {
  if (!aiCurrentTarget || !canRoam || !unit.isActivated) return;
  if (Math::Distance(unit.transform().position(), nextPos) >= distanceThreshold) return;
  ++aiTargetIndex;
  if (aiTargetIndex >= 0 && aiTargetIndex < static_cast<int>(wayPoints.size()))
    aiCurrentTarget = wayPoints[static_cast<size_t>(aiTargetIndex)];
  // With parent, A and B the index goes 1 (A), 2 (B, reset to 0), 1 (A): the parent at index 0 is
  // never walked to.
  if (aiCurrentTarget.Get() == _finaleDest.Get()) aiTargetIndex = 0;
}

void RoamBehaviour::WayBackStep(EnemyUnit& unit, float dt) {
  Transform& t = unit.transform();
  Vector3 post = AtHeight(firstPos, t.position().y);
  t.SetPosition(Math::MoveTowards(t.position(), post, kWalkSpeed * dt));
  Vector3 flat = post - t.position();
  if (Math::SqrMagnitude(flat) > 1e-10f) t.SetRotation(Math::LookRotation(flat));
  if (Math::Distance(t.position(), post) >= distanceThreshold) return;
  // Cleared before the turn starts, or each further step would start another turn.
  backToPoint = false;
  Ref<EnemyUnit> self(&unit);
  Tweens::LocalRotate(t, firstRot, kPostTurnSeconds).OnComplete([this, self] {
    // Only if the unit is still roaming: a chase that started meanwhile keeps its animations.
    if (EnemyUnit* u = self.Get())
      if (u->currentState() == this) IdleBehaviour(*u);
  });
}

}  // namespace fs
