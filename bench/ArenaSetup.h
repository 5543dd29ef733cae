#pragma once
// The test arena as the arena benchmarks start it (bench_arena, bench_combat, bench_enemies,
// bench_spells): the game on `Arena/0` from a fresh in-memory store, through Home into Playing, then
// frames while the fifty bandits of its ten packs close in. `keep` runs before every one of those
// frames (by default the player cannot be hurt). Also the split of a frame into the engine's phases.
#include <chrono>
#include <functional>
#include <string>

#include "PhaseTimer.h"
#include "core/Game.h"
#include "core/Map.h"
#include "core/OVBootstrapper.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/KeyValueStore.h"
#include "player/PlayerTPS.h"

namespace fs::bench {

constexpr float kFrame = 1.f / 60.f;

inline void KeepPlayerAlive() {
  if (PlayerTPS* p = OVBehaviour::player<PlayerTPS>()) p->invincible = true;
}

struct ArenaStart {
  std::string weapon;       // the stored weapon ("" keeps the game's first)
  bool packs = true;        // false: the bandits are taken away once Playing
  int closeInFrames = 180;  // frames after Playing (the packs reach the player and swing)
  std::function<void()> keep = KeepPlayerAlive;
};

inline void StartArena(World& world, ResourceStore& store, const ArenaStart& start = {}) {
  auto progress = KeyValueStore::InMemory();
  progress->SetString("ZONE1", "Arena");
  progress->SetInt("MAP1", 0);
  progress->SetInt("PORTAL1", 0);
  if (!start.weapon.empty()) progress->SetString("PLAYERWEAPON1", start.weapon);
  world.GetModule<DeviceStorage>().Use(std::move(progress));
  OVBootstrapper::StartGame(world, store);
  for (int i = 0; i < 60; ++i) {
    if (start.keep) start.keep();
    world.Step(kFrame);  // through Home into Playing
  }
  if (!start.packs)
    if (Map* m = OVBehaviour::game()->map.Get())
      for (int i = 0; i < m->transform().childCount(); ++i)
        if (m->transform().GetChild(i)->gameObject().name() == "Packs")
          world.Destroy(&m->transform().GetChild(i)->gameObject());
  for (int i = 0; i < start.closeInFrames; ++i) {
    if (start.keep) start.keep();
    world.Step(kFrame);
  }
}

// Times whole frames and the engine's phases inside them: the character motors, the simulation with
// its contact callbacks, the animators; the rest is the game's logic.
struct FrameSplit {
  PhaseTimer motor, physics, animators;
  double total = 0;
  int64_t frames = 0;

  explicit FrameSplit(World& world) {
    motor.Around(world, {Phase::AfterFixedStep});
    physics.Around(world, {Phase::Physics, Phase::Contacts});
    animators.Around(world, {Phase::Animators});
  }
  void Step(World& world) {
    auto start = PhaseTimer::Clock::now();
    world.Step(kFrame);
    total += std::chrono::duration<double>(PhaseTimer::Clock::now() - start).count();
    ++frames;
  }
  template <class State>
  void Report(State& state) const {
    double n = frames > 0 ? double(frames) : 1;
    state.counters["frame_us"] = total / n * 1e6;
    state.counters["motor_us"] = motor.seconds / n * 1e6;
    state.counters["physics_us"] = physics.seconds / n * 1e6;
    state.counters["animators_us"] = animators.seconds / n * 1e6;
    state.counters["logic_us"] = (total - motor.seconds - physics.seconds - animators.seconds) / n * 1e6;
  }
};

}  // namespace fs::bench
