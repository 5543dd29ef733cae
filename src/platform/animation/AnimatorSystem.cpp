/*
 * Keeps a flat list of animators whose slots are nulled on removal, so Evaluate can walk it by
 * index while dispatched events add or remove animators; the gaps are closed after the walk.
 */
#include "platform/animation/AnimatorSystem.h"

#include <algorithm>

#include "platform/runtime/World.h"

namespace fs {

AnimatorSystem::AnimatorSystem(World& world) {
  _events.reserve(64);
  world.AddSystem(Phase::Animators, 0, [this, &world] { Evaluate(world.clock().deltaTime); });
}

void AnimatorSystem::Add(Animator& animator) {
  if (animator._systemIndex >= 0) return;
  animator._systemIndex = static_cast<int>(_animators.size());
  _animators.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
  int i = animator._systemIndex;
  // The slot must hold this very animator, so a repeated Remove does nothing.
  if (i < 0 || i >= static_cast<int>(_animators.size()) || _animators[i] != &animator) return;
  _animators[i] = nullptr;
  animator._systemIndex = -1;
  ++_holes;
  if (!_walking) Compact();
}

void AnimatorSystem::Compact() {
  if (_holes == 0) return;
  std::erase(_animators, nullptr);
  // Stored indices shift with the erase: in A, null, C, the index of C goes from 2 to 1.
  for (size_t i = 0; i < _animators.size(); ++i) _animators[i]->_systemIndex = static_cast<int>(i);
  _holes = 0;
}

void AnimatorSystem::Evaluate(float deltaTime) {
  if (!(deltaTime > 0.f)) return;
  _walking = true;
  // The count is fixed before the walk, so animators appended by a dispatch wait for the next
  // pass.
  const size_t count = _animators.size();
  for (size_t i = 0; i < count; ++i) {
    Animator* a = _animators[i];
    if (!a || !a->isActiveAndEnabled()) continue;
    _events.clear();
    a->Advance(deltaTime, _events);
    if (!_events.empty()) a->Dispatch(_events);
  }
  _walking = false;
  Compact();
}

}  // namespace fs
