#pragma once
// AnimatorSystem: the world's module that runs every active, enabled animator once per frame, after
// the tweens, on game time (a frame at time scale 0 is skipped: game time stands still). Animators
// join when enabled and leave when disabled, in that order; one enabled during the pass runs from
// the next frame on. Each animator's events go out right after its own pose is written.
#include <cstddef>
#include <vector>

#include "platform/animation/Animator.h"

namespace fs {

class World;

class AnimatorSystem {
 public:
  explicit AnimatorSystem(World& world);

  // ---- animators (Animator calls these from OnEnable / OnDisable)
  void Add(Animator& animator);
  void Remove(Animator& animator);
  size_t animatorCount() const { return _animators.size() - _holes; }

  // ---- the pass
  void Evaluate(float deltaTime);

 private:
  void Compact();

  std::vector<Animator*> _animators;
  size_t _holes = 0;
  bool _walking = false;
  std::vector<Animator::FiredEvent> _events;  // reused by every animator of the pass
};

}  // namespace fs
