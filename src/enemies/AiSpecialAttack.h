#pragma once
// AiSpecialAttack: the thunder boss calls every cloud it has sent back to itself, holding its
// animator bool for 5 s. Only a thunder boss can cast it (others are warned about and do nothing).
#include <string>

#include "enemies/AiAbilitySO.h"

namespace fs {

class AiSpecialAttack : public AiAbilitySO {
 public:
  std::string meleeAttackAnimationTrigger;  // an animator bool, despite the name

  static constexpr float kHoldSeconds = 5.f;

  void UseAbility(Transform& caster) override;
};

}  // namespace fs
