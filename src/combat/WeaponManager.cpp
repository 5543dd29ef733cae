#include "combat/WeaponManager.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(WeaponManager) { type.Base<OVBehaviour>(); }

void WeaponManager::ReplacePosWeapons() {}
void WeaponManager::SwitchWeapon(const std::string&) {}

}  // namespace fs
