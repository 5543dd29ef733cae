#pragma once
// WeaponManager: the player's melee weapons. It places instances of the equipped weapon on the
// body's anchors, drives the four-step combo from attack presses (two openers in random order, then
// step 2, then the finisher 3; a press more than 1 s after the last starts over), opens and closes
// the strike's damage window on the attack animations' events, and spawns the strike effects.
#include <optional>
#include <string>
#include <vector>

#include "combat/WeaponPos.h"
#include "core/OVBehaviour.h"
#include "platform/math/Math.h"

namespace fs {

class Animator;
class PlayerControllerTPS;
class Transform;
class Weapon;

// What a strike effect's parameter text sets (every field 0 unless the text sets it).
struct FxParameters {
  Vector3 offsetPos{0.f, 0.f, 0.f};
  Vector3 offsetRot{0.f, 0.f, 0.f};
  Vector3 scale{0.f, 0.f, 0.f};
  float heightCollider = 0;
  int fxToSpawn = 0;
};

class WeaponManager : public OVBehaviour {
 public:
  // ---- state
  WeaponPos currentWeaponPos = WeaponPos::none;
  Ref<Weapon> weaponInfo;                   // the equipped weapon's template
  std::vector<Ref<Weapon>> currentWeapons;  // instances placed on the body
  Ref<Transform> leftHand, rightHand, leftFeet, rightFeet;
  bool _comboLaunch = false;
  float _comboEndTimer = 0;
  int _currentAnimationNbr = 0;
  std::vector<int> comboList;  // animation indexes played in this combo

  // ---- tuning
  static constexpr float kComboTimeout = 1.f;         // seconds between presses that keep a combo going
  static constexpr const char* kNextWeaponKey = "N";  // desktop: equip the catalogue's next weapon

  // ---- life cycle
  void Awake() override;   // hears the attack animations' events
  void Start() override;   // the body's anchors
  void Update() override;  // combo timeout

  // ---- combo
  void ComboHandler();  // one attack press
  void LaunchAttackWeapon() { ComboHandler(); }

  // ---- equipping
  void SetWeapon(const std::string& weaponName);    // equip and remember
  void SwitchWeapon(const std::string& newWeapon);  // equip for now; an unknown name equips "Fist"
  void HandInstantiation(const std::string& newWeapon);
  void ReplacePosWeapons();  // every placed weapon back to its offsets
  // Equips (and remembers) the weapon after the equipped one in the catalogue, wrapping around:
  // the developer's way to try the weapons until the inventory screens arrive.
  void EquipNextWeapon();
  // The names of the catalogue's weapons, in order.
  static std::vector<std::string> CatalogueWeapons();
  // Remembers `name` as the equipped weapon (every map load puts it in the hands). A name the
  // catalogue does not have is refused: the returned text says why and lists the weapons; "" on success.
  static std::string RememberWeapon(const std::string& name);

  // ---- animation events
  void WeaponDamage();      // opens the damage window (the third strike of a combo stuns)
  void StopWeaponDamage();  // closes it
  void HitFX(const std::string& offset);
  void ParametersStrike(const std::string& offset);
  // The effect parameter text "px,py,pz,rx,ry,rz,scale,height,fxIndex", read with "." decimals
  // whatever the device's language. Empty when a field it reads is empty or not a number.
  static std::optional<FxParameters> OffsetParseParameters(const std::string& offsetString);
  void HeightCapsule(float height);

 private:
  PlayerControllerTPS* controller() const;
  Animator* animator() const;
  void SetCanMove(bool canMove);
  // Instantiates the template of fxWeapon[index] under the player; null when there is none.
  GameObject* SpawnStrikeEffect(int index);
};

}  // namespace fs
