#pragma once
// ThunderDamage: the damage of the thunder dome. Every living enemy entering the growing dome takes
// `damage` and is stunned for `timeStun`, once per entry.
#include "core/OVBehaviour.h"

namespace fs {

class ThunderDamage : public OVBehaviour {
 public:
  static constexpr float kStrikeEffectSize = 25.f;

  // ---- state (set by the cast)
  float damage = 0.f;
  float timeStun = 5.f;

  // ---- contacts
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fs
