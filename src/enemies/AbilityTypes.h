#pragma once
// The shooting and summoning patterns of the ability assets: which fire points shoot, whether `Main`
// means the main fire point or the caster itself, one volley or several, and all points at once or
// one after the other (a sweep of seven shots per second).
#include "platform/resources/RegistryEnums.h"

namespace fs {

enum class FirePointType : int { Main = 0, Selected = 1, All = 2 };
enum class MainPointType : int { Main = 0, CasterPos = 1 };
enum class FireCount : int { OneCast = 0, MultipleCast = 1 };
enum class FireDirectionMode : int { DirectCast = 0, CircularCast = 1 };
// The summoning ability's own names for the same choices.
enum class SpawnPointType : int { Main = 0, Selected = 1, All = 2 };
enum class SpawnMode : int { DirectCast = 0, CircularCast = 1 };

}  // namespace fs

FS_ENUM(fs::FirePointType, {"Main", fs::FirePointType::Main}, {"Selected", fs::FirePointType::Selected},
        {"All", fs::FirePointType::All});
FS_ENUM(fs::MainPointType, {"Main", fs::MainPointType::Main}, {"CasterPos", fs::MainPointType::CasterPos});
FS_ENUM(fs::FireCount, {"OneCast", fs::FireCount::OneCast}, {"MultipleCast", fs::FireCount::MultipleCast});
FS_ENUM(fs::FireDirectionMode, {"DirectCast", fs::FireDirectionMode::DirectCast},
        {"CircularCast", fs::FireDirectionMode::CircularCast});
FS_ENUM(fs::SpawnPointType, {"Main", fs::SpawnPointType::Main}, {"Selected", fs::SpawnPointType::Selected},
        {"All", fs::SpawnPointType::All});
FS_ENUM(fs::SpawnMode, {"DirectCast", fs::SpawnMode::DirectCast}, {"CircularCast", fs::SpawnMode::CircularCast});
