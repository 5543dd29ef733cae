#pragma once
// A game object that stays asleep, registered as the game, with its trash container: enough for the
// services that put what they make under the trash, without the rest of the game running.
#include "core/Game.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

inline Game* SleepingGame(World& world) {
  GameObject* g = world.CreateObject("Game");
  g->SetActive(false);
  Game* game = g->AddComponent<Game>();
  OVBehaviour::SetGame(game);
  game->trash = Ref<Transform>(&world.CreateObject("Trash")->transform());
  return game;
}

}  // namespace fs
