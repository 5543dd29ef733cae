#pragma once
// One sound of a fight (hits, wooshes, blasts) through the game's sound service; silent without one.
#include <string>

namespace fs {

void PlayCombatSound(const std::string& category, const std::string& name, float pitch);

}  // namespace fs
