#pragma once
// AiLevitateAbilitySO: lifts the caster `altitude` units (a dip, then the rise, over 1.5 s) and lets
// it hover half a unit up and down; the end (KillAbility) brings it back to where it rose from in 1 s
// and gives it its gravity back on landing.
#include "enemies/AiAbilitySO.h"

namespace fs {

class AiLevitateAbilitySO : public AiAbilitySO {
 public:
  // ---- designer fields
  float altitude = 0;

  // ---- state (the latest cast's)
  Vector3 _initPos{0.f};

  static constexpr float kRiseSeconds = 1.5f, kHoverHeight = 0.5f, kHoverSeconds = 1.f, kLandSeconds = 1.f;

  void UseAbility(Transform& caster) override;   // Levitate
  void KillAbility(Transform& caster) override;  // Land
  void Levitate(Transform& caster);
  void Land(Transform& caster);
};

}  // namespace fs
