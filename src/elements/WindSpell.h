#pragma once
// WindSpell: the wind spell. The attack press while wind is charged creates it under the player's
// hips and launches it at once: the player becomes a spinning whirlwind kick ("KickWind") for the
// stored level's duration ("WindSpellUpgradeLevel"), runs at the level's speed, and the lock and attack
// buttons do not respond. From level 3 a tornado travels with the kick; at level 5 the kick also throws
// four tornadoes out every 2 s. When the kick ends the run speed is 20 again, then the bought speed
// talent applies again, and the buttons respond. A stored level outside 0..5 casts nothing (the charge
// is still gone). A spell object that goes before its kick ends (the player destroyed) ends the kick.
#include "elements/Spell.h"

namespace fs {

class PlayerTPS;
class WindKickSpell;

struct WindLevel {
  float runSpeed, damage;
  float kickScale;  // 0: the template's own
  bool tornado, cardinal;
  float duration;
};

class WindSpell : public Spell {
 public:
  static constexpr const char* kLevelKey = "WindSpellUpgradeLevel";
  static constexpr float kKickSize = 3.f;
  static constexpr float kEndRunSpeed = 20.f;
  static constexpr float kLoopVolume = 0.5f, kLoopMinPitch = 0.5f, kLoopMaxPitch = 0.6f, kLoopDistance = 150.f;

  // ---- state
  bool onGoingAction = false;  // from the summon of the kick until it ends
  Ref<WindKickSpell> kick;
  Ref<Transform> _player;

  // The level table; null outside 0..5.
  static const WindLevel* Level(int level);

  // ---- cast
  void SetUpAndLaunch(Transform& player) override;
  WindKickSpell* SummonWindKick(Transform& player);
  void SpellLevel(int level, Transform& player, WindKickSpell& wks);
  void KillWindKick();

  // ---- life cycle
  void OnDestroyNotQuitting() override;  // an unfinished kick: speed, buttons and animator back

 private:
  void Release(PlayerTPS* p);  // the player's speed, buttons and animator after the kick
};

}  // namespace fs
