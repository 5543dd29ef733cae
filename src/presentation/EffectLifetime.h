#pragma once
// EffectLifetime: ends a spawned effect. On an effect's root it destroys the whole effect once every
// particle system below it has finished and every one-shot EffectShape below it has played its
// duration (`waitForParticles`), or `lifetime` seconds of game time after its first frame (when above
// 0), whichever comes first. Parts destroyed on their own count as finished, hidden or disabled parts
// do not count, looping shapes are not waited for; an effect with neither emitters nor one-shot
// shapes ends only by `lifetime`.
#include "platform/scene/Component.h"

namespace fs {

class EffectLifetime final : public Component {
 public:
  // ---- designer fields
  float lifetime = 0.f;          // seconds; 0 or less: no fixed end
  bool waitForParticles = true;  // end when no emitter below is playing and no one-shot shape runs

  // ---- state
  float age() const { return _age; }

  // ---- life cycle
  void Update() override;

 private:
  float _age = 0.f;
};

}  // namespace fs
