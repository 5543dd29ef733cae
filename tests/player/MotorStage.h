#pragma once
// MotorStage: the player's rig from the game's content on a flat floor, with just what the motor
// and the jumps talk to: a game object in a chosen state (it never starts, so no map loads), the
// progress store, the move joystick, the jump button, and optionally a rendering camera and the
// publisher root with its sound service. Frames are one fixed step long (0.02 s), so that every
// frame runs exactly one physics step after the frame's input was read by the previous frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "combat/BattleManager.h"
#include "core/DataManager.h"
#include "core/Game.h"
#include "core/OVBootstrapper.h"
#include "elements/ElementManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/publisher/OVManager.h"
#include "platform/render/Camera.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Joystick.h"
#include "player/ButtonEventHandler.h"
#include "player/ButtonManagerTPS.h"
#include "player/Cam.h"
#include "player/CharacterTPS.h"
#include "player/JoystickManagerTPS.h"
#include "player/JumpManager.h"
#include "player/PlayerControllerTPS.h"
#include "presentation/SoundManager.h"
#include "support/Stepping.h"

namespace fs::test {

inline const std::string kGameContent = std::string(FS_SOURCE_DIR) + "/content";
constexpr float kFixedFrame = 0.02f;

struct MotorStageOptions {
  bool camera = true;                    // a rendering camera registered as CAM
  Vector3 cameraEuler{20.f, 90.f, 0.f};  // looking down a little, along +X
  bool sound = false;                    // the publisher root and its sound service
  int speedTalent = 0, jumpTalent = 0;   // stored before the player is made
  States state = States::Playing;
};

struct MotorStage {
  ResourceStore store{kGameContent};
  World world;
  Game* game = nullptr;
  DataManager* data = nullptr;
  Joystick* stick = nullptr;
  Button* jumpButton = nullptr;
  Camera* camera = nullptr;
  GameObject* player = nullptr;
  PlayerControllerTPS* controller = nullptr;
  JumpManager* jumps = nullptr;
  CharacterMotor* motor = nullptr;
  Animator* animator = nullptr;
  CharacterTPS* body = nullptr;

  explicit MotorStage(const MotorStageOptions& o = {}) {
    // The HUD managers are single instances: a second live stage would read the first one's.
    EXPECT_FALSE(JoystickManagerTPS::Instance) << "one MotorStage at a time";
    if (o.sound) OVBootstrapper::ExecuteOVManager(world);
    GameObject* floor = world.CreateObject("Floor");
    floor->transform().SetPosition({0.f, -0.5f, 0.f});
    floor->AddComponent<BoxCollider>()->SetSize({400.f, 1.f, 400.f});

    // The game object stays inactive, so it never starts (no map loads); only its state is used.
    GameObject* g = world.CreateObject("Game");
    g->SetActive(false);
    game = g->AddComponent<Game>();
    OVBehaviour::SetGame(game);
    game->SetState(o.state);

    data = world.CreateObject("DataManager")->AddComponent<DataManager>();
    data->SetInt("SpeedTalent", o.speedTalent);
    data->SetInt("JumpTalent", o.jumpTalent);

    GameObject* joysticks = world.CreateObject("Joysticks");
    stick = joysticks->AddComponent<Joystick>();
    joysticks->AddComponent<JoystickManagerTPS>()->moveJoystick = stick;

    GameObject* jump = world.CreateObject("Jump");
    jumpButton = jump->AddComponent<Button>();
    auto* handler = jump->AddComponent<ButtonEventHandler>();
    handler->btn = jumpButton;
    world.CreateObject("Buttons")->AddComponent<ButtonManagerTPS>()->bJump = handler;

    if (o.camera) {
      GameObject* c = world.CreateObject("MainCamera");
      c->transform().SetRotation(Math::Euler(o.cameraEuler));
      camera = c->AddComponent<Camera>();
      c->AddComponent<Cam>()->ovCamera = camera;
    }
    Spawn();
  }

  // A fresh player at the origin (the previous one is destroyed).
  void Spawn() {
    if (player) world.Destroy(player);
    GameObject* rig = store.Load<GameObject>("Player/Player");
    EXPECT_NE(rig, nullptr);
    player = world.Instantiate(*rig);
    controller = player->GetComponent<PlayerControllerTPS>();
    jumps = player->GetComponent<JumpManager>();
    motor = player->GetComponent<CharacterMotor>();
    body = player->GetComponentInChildren<CharacterTPS>();
    animator = body ? body->animator.Get() : nullptr;
  }

  void Frames(int n = 1) { StepFrames(world, n, kFixedFrame); }
  void Seconds(float s) { Frames(static_cast<int>(s / kFixedFrame + 0.5f)); }
  // Frames until the motor stands on stable ground (at most 3 s).
  bool Land() {
    for (int i = 0; i < 150; ++i) {
      if (motor->isStableOnGround()) return true;
      Frames();
    }
    return motor->isStableOnGround();
  }
  void Stick(Vector2 v) { stick->SetExternalInput(v); }

  Vector3 position() const { return player->transform().position(); }
  Vector3 flatVelocity() const { return {motor->velocity().x, 0.f, motor->velocity().z}; }
  float speed() const { return Math::Magnitude(flatVelocity()); }

  // The sound service's pooled sources of a category ("Footstep"): the clip names that were
  // started on them since the pool was last stopped, with their pitches.
  AudioSource* PoolSource(const std::string& category, int n) const {
    SoundManager* s = OVManager::instance ? OVManager::instance->soundManager.Get() : nullptr;
    return s ? s->GetEffectAudioSource(SoundManager::kSourcePrefix + category + std::to_string(n)) : nullptr;
  }
  void StopPool(const std::string& category) const {
    for (int n = 1; n <= SoundManager::kPoolSize; ++n)
      if (AudioSource* a = PoolSource(category, n)) a->Stop();
  }
};

}  // namespace fs::test
