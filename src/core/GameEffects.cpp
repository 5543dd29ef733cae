/*
 * Finds the game's effects service, or null if its type does not fit.
 */
#include "core/GameEffects.h"

#include "core/Game.h"

namespace fs {

GameEffects* GameEffects::Of(const Game* game) {
  return game ? dynamic_cast<GameEffects*>(Object::Resolve(game->vfxManager.handle())) : nullptr;
}

}  // namespace fs
