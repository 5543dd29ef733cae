#pragma once
// GateOfWindsStage: the game on its own content, playing "Gate of Winds" (ImperialRoad map 2), with
// helpers to place the player, push the stick and charge wind.
#include "combat/BattleManager.h"
#include "core/Map.h"
#include "elements/ElementManager.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Joystick.h"
#include "player/JoystickManagerTPS.h"
#include "player/JumpManager.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "support/GameRun.h"

namespace fs {

struct GateOfWindsStage : GameRun {
  GateOfWindsStage() {
    Play(1.f);  // through Home into Playing on the first road
    game()->LoadMap("ImperialRoad", 2, 0);
    Play(1.f);
  }
  PlayerTPS* player() const { return OVBehaviour::player<PlayerTPS>(); }
  PlayerControllerTPS* controller() const { return player()->controller.Get(); }
  JumpManager* jumps() const { return player()->jumpManager.Get(); }
  CharacterMotor* motor() const { return controller()->motor(); }
  // The map's floor is at y 0 wherever the map lies: positions here are relative to the map root.
  Vector3 origin() const { return game()->map->transform().position(); }
  Vector3 at() const { return playerPosition() - origin(); }
  void Place(const Vector3& local, float yaw) {
    controller()->SetPosition(origin() + local);
    controller()->SetRotation(Math::Euler(0.f, yaw, 0.f));
  }
  void Stick(Vector2 v) { JoystickManagerTPS::Instance->moveJoystick->SetExternalInput(v); }
  void Wind() { player()->elementManager->currentElementType = ElementType::wind; }
  bool Landed() {
    for (int i = 0; i < 600; ++i) {
      if (motor()->isStableOnGround()) return true;
      Play(1.f / 60.f);
    }
    return false;
  }
};

}  // namespace fs
