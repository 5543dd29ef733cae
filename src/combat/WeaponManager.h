#pragma once
// WeaponManager: the player's weapons and their held models (arrives with melee combat).
#include <string>

#include "core/OVBehaviour.h"

namespace fs {

class WeaponManager : public OVBehaviour {
 public:
  void ReplacePosWeapons();                          // weapons back to their rest positions
  void SwitchWeapon(const std::string& weaponName);  // equips a weapon by name
};

}  // namespace fs
