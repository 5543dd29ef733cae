#pragma once
// RoamBehaviour: the Roam state. The unit walks back to its post and idles there: it stands, sits,
// or patrols the points below `wayPointsParent` in turn (5 units/s, a new point every 5-8 s). When a
// target appears it chases. Patrol points that are gone leave the unit standing at its post.
#include <vector>

#include "core/OVBehaviour.h"
#include "enemies/EnemyTypes.h"
#include "enemies/IState.h"
#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace fs {

class Transform;

class RoamBehaviour : public OVBehaviour, public IState {
 public:
  // ---- designer fields
  Ref<Transform> wayPointsParent;
  Color pathColor;
  float distanceThreshold = 0.35f;
  Ref<Transform> aiSteer;
  IdleType idleType = IdleType::Roam;

  // ---- state
  std::vector<Ref<Transform>> wayPoints;  // the parent, then every node below it
  bool canRoam = false;
  bool backToPoint = false;
  int aiTargetIndex = 0;
  Ref<Transform> aiCurrentTarget;
  float aiSpeed = 0.15f;
  Ref<Transform> _finaleDest;
  Vector3 nextPos{0.f};
  Vector3 firstPos{0.f};  // the post
  Vector3 firstRot{0.f};  // facing at the post (local Euler degrees)
  float _waitToRefresh = 0, _timerRefresh = 0;
  bool _onceWp = false;

  // ---- tuning
  static constexpr float kWalkSpeed = 5.f;
  static constexpr float kRefreshMin = 5.f, kRefreshMax = 8.f;
  static constexpr float kTurnSeconds = 1.f, kPostTurnSeconds = 0.5f;

  // ---- set-up (by the unit, once, before its first state)
  void Setup(EnemyUnit& unit);

  // ---- state
  void OnEnter(EnemyUnit& unit) override;
  void UpdateState(EnemyUnit& unit) override;

  // ---- steps
  void IdleBehaviour(EnemyUnit& unit);
  void SetupWayPoints();
  void Refresh(EnemyUnit& unit);
  void PatrolStep(EnemyUnit& unit, float dt);
  void Advance(EnemyUnit& unit);
  void WayBackStep(EnemyUnit& unit, float dt);
  bool HasPatrolPoint() const;

 private:
  bool _setUp = false;
};

}  // namespace fs
