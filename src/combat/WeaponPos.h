#pragma once
// How a weapon is carried: which body anchors get an instance of it.
#include "platform/resources/Registry.h"

namespace fs {

enum class WeaponPos : int { none = 0, leftHand = 1, rightHand = 2, dualWield = 3, fourWield = 4, bothHands = 5 };

}  // namespace fs

FS_ENUM(fs::WeaponPos, {"none", fs::WeaponPos::none}, {"leftHand", fs::WeaponPos::leftHand},
        {"rightHand", fs::WeaponPos::rightHand}, {"dualWield", fs::WeaponPos::dualWield},
        {"fourWield", fs::WeaponPos::fourWield}, {"bothHands", fs::WeaponPos::bothHands});
