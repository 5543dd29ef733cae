#pragma once
// FireRock: a boulder blown up by its lit bombs. Interacted, it lights the bombs (the first child of
// every child of `bombs`); 1 s later the blast: "Explosion3", then "RockExplosion" 0.5 s after it,
// explosion effects at the rock, every rock part loses its collider and its fragments fly off, the
// camera shakes; then the rock item's own object is gone. The second sound is scheduled on the game,
// which outlives the rock.
#include "world/InteractableItem.h"

namespace fs {

class FireRock : public InteractableItem {
 public:
  static constexpr float kFuseSeconds = 1.f, kSecondSoundSeconds = 0.5f, kEffectSize = 10.f;

  // ---- designer fields
  Ref<Transform> bombs;  // children each hold an inactive lit bomb as their first child
  Ref<Transform> rocks;  // children are the rock parts; each part's first child holds its fragments

  // ---- state
  bool lit = false;

  void Interaction() override;
  void Blast();
};

}  // namespace fs
