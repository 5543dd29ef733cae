#pragma once
// ChaseBehaviour: the Chase state. The unit runs along its forward (it faces the target every frame)
// until it is within attack range, then fights; without a target it goes back to roaming.
#include "core/OVBehaviour.h"
#include "enemies/IState.h"

namespace fs {

class ChaseBehaviour : public OVBehaviour, public IState {
 public:
  float speedChase = 0;  // units per second

  void OnEnter(EnemyUnit& unit) override;
  void UpdateState(EnemyUnit& unit) override;
};

}  // namespace fs
