#pragma once
// ThunderBoss: a boss whose casts build up clouds: while fewer than 4 of its clouds are out it casts
// ability 0 or 1 (the cloud cast among them); with 4 or more it casts ability 2 (the recall) and its
// list starts again. It needs those three abilities; with fewer it casts nothing.
#include "enemies/Boss.h"

namespace fs {

class CloudForward;

class ThunderBoss : public Boss {
 public:
  RefList<CloudForward> cloudList;  // sent and not yet recalled (gone clouds are pruned)

  static constexpr int kCloudsBeforeRecall = 4;
  static constexpr float kExplosionSize = 150.f;

  void BossAttack() override;
  void Die() override;
};

}  // namespace fs
