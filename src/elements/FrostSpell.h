#pragma once
// FrostSpell: the frost spell. It grows a giant ice sword 8 units in front of the player (a child of
// the player), sweeps it in one swing and shrinks it: four steps of 0.25 s, then the sword and the
// spell object are gone. The sword's damage and size come from the stored level
// "FrostSpellUpgradeLevel"; a stored level outside 0..5 casts nothing. The player cannot stick to
// walls while the sword is out. A spell object that goes before its swing ends (a map load) takes
// its sword with it and gives wall sticking back.
#include "core/OVBehaviour.h"

namespace fs {

class FrostDamage;
class Transform;

struct FrostLevel {
  float damage, scale;
};

class FrostSpell : public OVBehaviour {
 public:
  static constexpr const char* kLevelKey = "FrostSpellUpgradeLevel";
  static constexpr float kForward = 8.f, kHeight = 2.f;
  static constexpr float kStepSeconds = 0.25f;
  static constexpr float kSpawnEffectAhead = 1.f, kSpawnEffectSize = 2.5f;

  // ---- designer fields
  bool onGoingAction = false;  // a spell with the flag set ignores SetUpAndLaunch

  // ---- state
  Ref<FrostDamage> sword;
  Ref<Transform> _player;

  // The level table; null outside 0..5.
  static const FrostLevel* Level(int level);

  // ---- cast
  void SetUpAndLaunch(Transform& player);
  void SpellLevel(int level, Transform& player);
  FrostDamage* SpawnFrostSword(Transform& player, float forward);
  void UseFrostSword(FrostDamage& FD, float damage, float scale);

  // ---- life cycle
  void OnDestroyNotQuitting() override;  // an unfinished swing: sword gone, wall sticking back

 private:
  void SetCantStick(bool value);
  void Finish();
};

}  // namespace fs
