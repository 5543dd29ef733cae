/*
 * Numbers the game's states and registers a name for each, so that data can refer to them.
 */
#pragma once
// The game states.
#include "platform/resources/RegistryEnums.h"

namespace fs {

enum class States : int { None = 0, Home = 1, Playing = 2, Lose = 3, Win = 4 };

}  // namespace fs

FS_ENUM(fs::States, {"None", fs::States::None}, {"Home", fs::States::Home}, {"Playing", fs::States::Playing},
        {"Lose", fs::States::Lose}, {"Win", fs::States::Win});
