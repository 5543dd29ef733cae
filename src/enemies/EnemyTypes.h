#pragma once
// The small enumerations of the enemies: what kind of fighter an enemy is, the label of its
// behaviour state, and what it does at its post.
#include "platform/resources/Registry.h"

namespace fs {

// Selects the attack range, makes a Boss immune to knock-back, and makes a Ranged enemy stand still
// (walk animation off) while it fights.
enum class EnemyType : int { Melee = 0, Ranged = 1, Boss = 2 };
// Labels of the Roam, Chase, Fight and Death states.
enum class EnemyState : int { Sleep = 0, Chase = 1, Attack = 2, Death = 3 };
// What a unit does at its post: patrol its points, stand, or sit.
enum class IdleType : int { Roam = 0, Stand = 1, Sit = 2 };

}  // namespace fs

FS_ENUM(fs::EnemyType, {"Melee", fs::EnemyType::Melee}, {"Ranged", fs::EnemyType::Ranged},
        {"Boss", fs::EnemyType::Boss});
FS_ENUM(fs::EnemyState, {"Sleep", fs::EnemyState::Sleep}, {"Chase", fs::EnemyState::Chase},
        {"Attack", fs::EnemyState::Attack}, {"Death", fs::EnemyState::Death});
FS_ENUM(fs::IdleType, {"Roam", fs::IdleType::Roam}, {"Stand", fs::IdleType::Stand}, {"Sit", fs::IdleType::Sit});
