#pragma once
// The direction of a wind current: `up` lifts a gliding player, `forward` carries the player to
// the current's goal point.
#include "platform/resources/Registry.h"

namespace fs {

enum class WindDir : int { up = 0, forward = 1 };

}  // namespace fs

FS_ENUM(fs::WindDir, {"up", fs::WindDir::up}, {"forward", fs::WindDir::forward});
