#pragma once
// ThunderSpell: the thunder spell. By the stored level "ThunderSpellUpgradeLevel" it fires a spinning
// bolt from 4 units above and 2 ahead of the player; the first enemy the bolt touches is struck and
// stunned, and the lightning then jumps from enemy to enemy, one jump every 0.1 s, at most the level's
// number of jumps. From level 2 on a growing dome around the player strikes every enemy it reaches.
// - A chain target is a living enemy of the player's lock range, strictly nearer than the level's reach
//   to the enemy the jump starts from, that was not one of the last two starting points (its latest
//   entry in `_alreadyStriked` counts): the chain never jumps to itself or straight back, and three
//   close enemies are struck A, B, C, A, B, C ... Ties keep the earlier enemy of the lock range.
// - The spell object lives 5 s from the cast; a chain still running ends with it, and a chain whose
//   origin or target is gone ends. A stored level outside 0..5 casts nothing.
#include <vector>

#include "elements/Spell.h"
#include "platform/scene/Ref.h"

namespace fs {

class Enemy;

struct ThunderLevel {
  float boltSize, boltSpeed, boltDamage, boltStun;
  float reach;
  int jumps;
  float chainDamage, chainStun;
  bool dome;
  float domeSize, domeStun, domeDamage;
};

class ThunderSpell : public Spell {
 public:
  static constexpr const char* kLevelKey = "ThunderSpellUpgradeLevel";
  static constexpr float kLifetime = 5.f;
  static constexpr float kBoltUp = 4.f, kBoltAhead = 2.f;
  static constexpr float kJumpSeconds = 0.1f;
  static constexpr float kChainUp = 2.f, kChainSize = 5.f, kChainEffectSize = 15.f;
  static constexpr float kDomeStartSize = 0.05f, kDomeSeconds = 1.f;
  static constexpr float kLoopVolume = 0.75f, kLoopDistance = 150.f;

  // ---- designer fields
  bool onGoingAction = false;  // a spell with the flag set does not cast

  // ---- state
  float _distanceStrike = 0.f;
  int _nbrBounceMax = 0;
  int _currentNbrBounce = 0;
  float _damageChain = 0.f, _timeStunChain = 0.f;
  std::vector<Ref<Enemy>> _alreadyStriked;  // every starting point of the chain, in order, with repeats
  Ref<Transform> _player;

  // The level table; null outside 0..5.
  static const ThunderLevel* Level(int level);

  // ---- cast
  void SetUpAndLaunch(Transform& player) override;
  void SpellLevel(int level, Transform& player);
  void ThunderBolt(Transform& player, float scale, float speed, float damage, float timeStun);
  void AuraScale(float scaleDome, float timeStun, float damage);

  // ---- chain
  void ThunderStrike(Enemy& originStrike);  // one jump from `originStrike` (the bolt's victim first)
  Enemy* FindStrikeTarget(const Enemy& originStrike) const;
  std::vector<Enemy*> MakeEnemyList(const Enemy& originStrike) const;
  // False for an enemy whose latest entry is one of the last two starting points.
  bool Striked2TimeAgo(const Enemy& e) const;
};

}  // namespace fs
