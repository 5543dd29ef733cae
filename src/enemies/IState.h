#pragma once
// IState: one behaviour state of an EnemyUnit (roam, chase, fight, death). The unit's machine calls
// OnEnter when it becomes current, UpdateState once per physics step, OnExit when it is left.
namespace fs {

class EnemyUnit;

class IState {
 public:
  virtual ~IState() = default;
  virtual void OnEnter(EnemyUnit& unit) = 0;
  virtual void UpdateState(EnemyUnit& unit) = 0;
  virtual void OnHurt(EnemyUnit&) {}  // a hook no state uses and the machine never calls
  virtual void OnExit(EnemyUnit&) {}
};

}  // namespace fs
