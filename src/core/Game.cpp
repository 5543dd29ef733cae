#include "core/Game.h"

#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"

namespace fs {

FS_COMPONENT(Game) {}

void Game::Awake() {
  OVBehaviour::Awake();
  SetGame(this);
}

void Game::ClearTrash() {
  if (trash) world().Destroy(&trash->gameObject());
  GameObject* t = world().CreateObject("Trash", &transform());
  trash = t ? &t->transform() : nullptr;
}

}  // namespace fs
