#pragma once
// PlayerTPS: the player character's hub: the three health pools (health, extra health, shield), all
// damage the player takes and its healing, short invincibility, death, the stacked "collected" texts
// over the head and the current mission. It links the character's other components.
#include <string>
#include <vector>

#include "core/Player.h"
#include "platform/math/Color.h"
#include "platform/resources/WiredEvent.h"

namespace fs {

class Animator;
class BattleManager;
class CharacterTPS;
class CheckLock;
class Collider;
class ElementManager;
class JumpManager;
class MissionSO;
class PanGesture;
class PlayerControllerTPS;
class SpellManager;
class TextCollectable;
class Transform;
class WeaponManager;

class PlayerTPS : public Player {
 public:
  // ---- designer fields
  float baseHP = 10;
  float baseExtraHP = 10;
  float baseShieldHP = 0;
  Ref<PlayerControllerTPS> controller;
  Ref<Transform> forwardAnchor;  // the point ahead of the player the lock camera looks at
  Ref<CheckLock> checkLock;
  WiredEvent OnInterract;  // raised by the interact button on stable ground

  // ---- state
  float currentHP = 10, currentExtraHP = 10, currentShieldHP = 0;
  bool invincible = false;
  Ref<MissionSO> currentMission;
  std::vector<Ref<TextCollectable>> textCollectList;

  // ---- found at creation
  Ref<PanGesture> pan;
  Ref<WeaponManager> weaponManager;
  Ref<SpellManager> spellManager;
  Ref<BattleManager> battleManager;
  Ref<ElementManager> elementManager;
  Ref<JumpManager> jumpManager;
  Ref<Collider> coll;
  Ref<CharacterTPS> character;

  // ---- tuning
  static constexpr float kBlinkSeconds = 0.25f;  // one hit flash
  static constexpr int kBlinks = 2;
  static constexpr float kTextStackTop = 5.f;  // local height of the first "collected" text

  // ---- life cycle
  void Awake() override;  // base step, pan, health talent, registers PLAYER, finds parts, fills pools
  void Start() override;  // saved mission, health bars
  void InitPan();         // the screen pan that retargets the lock

  // ---- damage and healing
  void TakeDamage(float damage);
  float TakeShieldDamage(float damage);  // returns the overflow
  float TakeExtraDamage(float damage);   // returns the overflow
  void GetHeal(float heal) override;
  void Invincibility(float timer) override;
  void BlinkDamage(const Color& blinkColor);

  // ---- control
  void PlayerCanAct(bool enable) override;
  void SetCanMove(bool canMove) override;  // the controller's
  void RegainControl() override;
  void PlaceAt(const Vector3& position, const Quaternion& rotation) override;  // through the controller
  void ResetForMap() override;
  void RefillHealth() override;
  void KillLockedEnemies() override;
  void Interract();

  // ---- talents, progress, texts, mission
  void InitHPTalents();
  void GetXP(float addXP);
  void TextCollectManager(const std::string& collectText);
  void RemoveCollectText(TextCollectable* text);
  void SetMission(MissionSO* mission);

  // ---- parts
  Animator* animator() const;  // the body's animator (the character's), or null
};

}  // namespace fs
