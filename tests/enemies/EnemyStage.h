#pragma once
// EnemyStage: the game on its own content, playing on the first road, where tests drop enemy kinds
// of the content at chosen places (far from the player unless told) and step time.
#include <string>

#include "core/Game.h"
#include "core/Map.h"
#include "enemies/BreakableItem.h"
#include "enemies/CheckLock.h"
#include "enemies/EnemyUnit.h"
#include "enemies/PuppetTraining.h"
#include "enemies/RoamBehaviour.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "support/GameRun.h"

namespace fs {

// A spawn setup (Spawn's `before`): the unit stands where it is put instead of roaming.
inline void Stand(EnemyUnit& u) { u.gameObject().GetComponent<RoamBehaviour>()->idleType = IdleType::Stand; }

// The game's generator is one for the whole process, and every start of the game seeds it. The tests
// of a binary share the process: each stage starts it from the same seed before the game starts, so
// what an earlier test drew (a death's slow motion, loot, a clip) does not change this one.
struct FreshGenerator {
  static constexpr uint64_t kSeed = 1;
  FreshGenerator() { Random::InitState(kSeed); }
};

struct EnemyStage : FreshGenerator, GameRun {
  // Through Home into Playing on the first road; the road's training pieces (dummies, crates) are
  // taken away, so only the enemies a test drops (and the road's own pack) are there.
  EnemyStage() {
    // The first material's feedback pop-up (it pauses the game until answered) is taken as seen: a
    // bandit's drop would otherwise stop a fight whenever the draws give a material.
    progress().SetInt("PopUpFeedBackFirstTime", 1);
    Play(1.f);
    GameObject& map = game()->map->gameObject();
    for (PuppetTraining* d : map.GetComponentsInChildren<PuppetTraining>(true)) world.Destroy(&d->gameObject());
    for (BreakableItem* c : map.GetComponentsInChildren<BreakableItem>(true)) world.Destroy(&c->gameObject());
    Play(1.f / 60.f);
    // Their leaving started the shield's refill count: the road starts afresh.
    if (CheckLock* lock = player()->checkLock.Get()) lock->timerShield = 0.f;
  }

  // A copy of the template `kind` at `position`, facing `yaw`; `before` sees it before it wakes.
  template <class F>
  EnemyUnit* Spawn(const std::string& kind, const Vector3& position, F&& before, float yaw = 0.f) {
    const GameObject* original = store.Load<GameObject>("Enemies/" + kind);
    if (!original) return nullptr;
    GameObject* holder = world.CreateObject("Holder");
    holder->SetActive(false);
    GameObject* copy = world.Instantiate(*original, &holder->transform());
    copy->transform().SetPositionAndRotation(position, Math::Euler(0.f, yaw, 0.f));
    EnemyUnit* unit = copy->GetComponent<EnemyUnit>();
    before(*unit);
    copy->transform().SetParent(&game()->map->transform(), true);  // wakes it, on the loaded map
    world.Destroy(holder);
    Play(1.f / 60.f);  // its first activation
    return unit;
  }
  EnemyUnit* Spawn(const std::string& kind, const Vector3& position, float yaw = 0.f) {
    return Spawn(kind, position, [](EnemyUnit&) {}, yaw);
  }
  PlayerTPS* player() const { return OVBehaviour::player<PlayerTPS>(); }
  CharacterMotor* motor() const { return player()->controller->motor(); }
  void PlacePlayer(const Vector3& p, float yaw = 0.f) {
    motor()->SetPositionAndRotation(p, Math::Euler(0.f, yaw, 0.f));
  }
  float PlayerHealth() const { return player()->currentHP + player()->currentExtraHP + player()->currentShieldHP; }
};

}  // namespace fs
