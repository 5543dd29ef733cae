#pragma once
// The five elements (and none).
#include "platform/resources/RegistryEnums.h"

namespace fs {

enum class ElementType : int { none = 0, fire = 1, wind = 2, water = 3, thunder = 4, frost = 5 };

}  // namespace fs

FS_ENUM(fs::ElementType, {"none", fs::ElementType::none}, {"fire", fs::ElementType::fire},
        {"wind", fs::ElementType::wind}, {"water", fs::ElementType::water}, {"thunder", fs::ElementType::thunder},
        {"frost", fs::ElementType::frost});
