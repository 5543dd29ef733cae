#pragma once
// WaterSpell: the water spell. By the stored level "WaterSpellUpgradeLevel" it sends one wave (a copy
// of `waterWave`) rolling forward from D units ahead of the player, at the player's height and facing,
// with the level's damage, push and size. A stored level outside 0..5 sends nothing. The spell object
// ends 5.1 s after the cast; the wave lives on its own.
#include "elements/Spell.h"
#include "platform/resources/Registry.h"

namespace fs {

class GameObject;
class WaterWave;

struct WaterLevel {
  float ahead, damage, forwardForce, upForce;
  float scale;  // 0: the template's own
  float minPitch, maxPitch;
};

class WaterSpell : public Spell {
 public:
  static constexpr const char* kLevelKey = "WaterSpellUpgradeLevel";
  static constexpr float kLifetime = 5.1f;

  // ---- designer fields
  TemplateRef<GameObject> waterWave;  // carries a WaterWave

  // ---- state
  Ref<WaterWave> launched;  // this cast's wave

  // The level table; null outside 0..5.
  static const WaterLevel* Level(int level);

  // ---- cast
  void SetUpAndLaunch(Transform& player) override;
  void SpellLevel(int level, Transform& player);
};

}  // namespace fs
