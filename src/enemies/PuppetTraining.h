#pragma once
// PuppetTraining: a training dummy. Hits hurt it, shake its body and tip its top. A killable dummy
// falls over and counts as dead for the map; an invincible one keeps taking hits below zero and
// refills 3 s after the last hit that follows its "death". Stuns do nothing to it.
#include "enemies/Enemy.h"
#include "platform/resources/RegistryEnums.h"

namespace fs {

enum class PuppetType : int { killablePuppet = 0, invinciblePuppet = 1 };

class PuppetTraining : public Enemy {
 public:
  // ---- designer fields
  Ref<Transform> _model;
  Ref<Transform> _modelTop;
  PuppetType puppetType = PuppetType::killablePuppet;

  // ---- state
  bool _dead = false;
  float _timerRegen = 0;

  static constexpr float kRegenSeconds = 3.f, kPunch = 0.25f, kPunchSeconds = 0.2f, kTipDegrees = 10.f,
                         kTipSeconds = 0.1f, kFallDelay = 0.1f, kFallSeconds = 0.25f, kExplosionSize = 10.f;

  void Update() override;  // replaces the enemy's: the refill of an invincible dummy
  void TakeDamage(float damage) override;
  void Die() override;
  void SetThundered(float) override {}
  void StopStun() override {}
};

}  // namespace fs

FS_ENUM(fs::PuppetType, {"killablePuppet", fs::PuppetType::killablePuppet},
        {"invinciblePuppet", fs::PuppetType::invinciblePuppet});
