#pragma once
// Weapon: a weapon template and every instance of it placed on the player's body. An instance's
// capsule trigger is its hit volume, open only during a strike's damage window; a living enemy that
// enters it while it is open takes the weapon's damage and its feedback (knock-back on the stunning
// strike), with a hit spark, a camera shake and a hit sound. The "Spike" is the stomp's weapon: its
// damage and reach come from the jump talent instead of the stat table.
#include <cstdint>
#include <string>
#include <vector>

#include "combat/WeaponPos.h"
#include "core/OVBehaviour.h"
#include "platform/math/Math.h"
#include "platform/resources/Registry.h"

namespace fs {

class CapsuleCollider;
class Enemy;

// The strike effect of one attack animation: where it appears relative to the player and what it is.
struct FXBehaviour {
  Vector3 localPos{0.f, 0.f, 0.f};
  Vector3 localRot{0.f, 0.f, 0.f};  // Euler degrees
  TemplateRef<GameObject> fxPrefab;
};

class Weapon : public OVBehaviour {
 public:
  static constexpr const char* kSpike = "Spike";

  // ---- designer fields
  std::string weapon;                       // the key of its stats, sounds and template
  float damages = 0;                        // per hit; set at creation from the stats (or the jump talent)
  std::vector<std::string> animationNames;  // the animator trigger of combo steps 0..3 (4 entries)
  std::vector<FXBehaviour> fxWeapon;        // strike effects, indexed like animationNames
  WeaponPos weaponParent = WeaponPos::none;
  bool isDamaging = false;           // the damage window is open (authored true on the spike)
  std::string iconWeapon;            // the interface icon's sprite name
  Vector3 offsetPos{0.f, 0.f, 0.f};  // local position on its anchor
  Vector3 offsetRot{0.f, 0.f, 0.f};  // local Euler rotation on its anchor

  // ---- state
  Ref<CapsuleCollider> coll;  // the hit volume
  float baseHeightCapsule = 0;
  bool stunnable = false;    // hits of the current strike knock back
  bool _canExplode = false;  // jump talent 10: hits throw the enemy back
  int64_t hitsLanded = 0;    // hits on living enemies since it was placed (read by benchmarks)

  // ---- tuning
  static constexpr float kHitSparkSize = 5.f;
  static constexpr float kExplodeForward = 1.15f, kExplodeUp = 1.15f;

  // ---- life cycle
  void Awake() override;  // takes the capsule and its height
  void Start() override;  // damage from the stats or the talent
  void OnTriggerEnter(Collider& other) override;

  // ---- strikes
  // One hit on `enemy` (the body that entered the capsule): nothing unless the window is open and
  // the enemy alive.
  void Hit(Enemy& enemy);
  void SoundHit();
  // The spike's damage, reach and knock-back by the stored jump talent: the highest listed row at
  // or below the level, so a restart keeps everything bought.
  void InitJumpTalent();
  // The open/closed state of the hit volume.
  void SetDamageWindow(bool open, bool stun);
};

}  // namespace fs
