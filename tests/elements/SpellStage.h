#pragma once
// SpellStage: the game on its own content, playing on the first road, with helpers to give hand
// signs through the HUD's sign buttons, drop enemies of the content and look at what a cast left.
#include <string>
#include <vector>

#include "combat/BattleManager.h"
#include "core/Map.h"
#include "elements/ElementManager.h"
#include "elements/SpellManager.h"
#include "enemies/ChaseBehaviour.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyUnit.h"
#include "enemies/RoamBehaviour.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Rigidbody.h"
#include "platform/publisher/OVManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "player/ButtonManagerTPS.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "presentation/SoundManager.h"
#include "support/GameRun.h"

namespace fs {

struct SpellStage : GameRun {
  SpellStage() { Play(1.f); }  // through Home into Playing on the first road

  PlayerTPS* player() const { return OVBehaviour::player<PlayerTPS>(); }
  ElementManager* elements() const { return player()->elementManager.Get(); }
  SpellManager* spells() const { return player()->spellManager.Get(); }
  ButtonManagerTPS* buttons() const { return ButtonManagerTPS::Instance.Get(); }
  PlayerControllerTPS* controller() const { return player()->controller.Get(); }
  void PlacePlayer(const Vector3& p, float yaw = 0.f) {
    controller()->motor()->SetPositionAndRotation(p, Math::Euler(0.f, yaw, 0.f));
  }

  // Removes the road's own enemies: they would join chains, and their deaths slow the game down.
  void ClearRoad() {
    for (Enemy* e : game()->map->gameObject().GetComponentsInChildren<Enemy>(true)) world.Destroy(&e->gameObject());
  }

  // The sign buttons as a finger presses them (the button's own click handler).
  void Sign(char sign) {
    ButtonManagerTPS* b = buttons();
    Button* hand = sign == '1' ? b->bHand1.Get() : sign == '2' ? b->bHand2.Get() : b->bHand3.Get();
    b->JutsuAction(hand, std::string("Jutsu") + static_cast<char>(sign - 1), sign - '0');
  }
  void Signs(const std::string& signs) {
    for (char c : signs) Sign(c);
  }
  void Unlock(const std::string& element) { data()->SetElementUnlocked(element); }
  void SetLevel(const std::string& key, int level) { progress().SetInt(key, level); }

  // Pooled "Spell" sources now playing `clip`.
  int Playing(const std::string& clip) const {
    int n = 0;
    SoundManager* sound = OVManager::instance->soundManager.Get();
    for (Transform* t : sound->transform().children())
      if (AudioSource* s = t->gameObject().GetComponent<AudioSource>())
        n += s->isPlaying() && s->clip && s->clip->name() == clip;
    return n;
  }
  // Live objects of the trash container named `name`.
  std::vector<GameObject*> InTrash(const std::string& name) const {
    std::vector<GameObject*> out;
    for (Transform* t : game()->trash->children())
      if (t->gameObject().name() == name && !t->gameObject().beingDestroyed()) out.push_back(&t->gameObject());
    return out;
  }

  // A copy of the enemy template `kind` at `position`; `before` sees it before it wakes.
  template <class F>
  EnemyUnit* Spawn(const std::string& kind, const Vector3& position, F&& before) {
    const GameObject* original = store.Load<GameObject>("Enemies/" + kind);
    if (!original) return nullptr;
    GameObject* holder = world.CreateObject("Holder");
    holder->SetActive(false);
    GameObject* copy = world.Instantiate(*original, &holder->transform());
    copy->transform().SetPositionAndRotation(position, Math::Euler(0.f, 180.f, 0.f));
    EnemyUnit* unit = copy->GetComponent<EnemyUnit>();
    before(*unit);
    copy->transform().SetParent(&game()->map->transform(), true);
    world.Destroy(holder);
    Play(1.f / 60.f);
    return unit;
  }
  // Keeps an enemy where it is: no walking back to its post, no chase, no push.
  void Pin(EnemyUnit& e) {
    for (Component* c : e.gameObject().GetComponents<Component>())
      if (dynamic_cast<RoamBehaviour*>(c) || dynamic_cast<ChaseBehaviour*>(c)) world.Destroy(c);
    if (Rigidbody* rb = e.rb.Get()) rb->SetConstraints(kFreezeAll);
  }
  // A bandit that stands still with plenty of health, so every hit shows in its health.
  EnemyUnit* Dummy(const Vector3& position, float health = 500.f) {
    return Spawn("EN_Bandit", position, [health](EnemyUnit& u) {
      u.health = health;
      u.isActivated = false;
    });
  }
};

}  // namespace fs
