/*
 * Tracks the enemies inside a trigger volume and drives their targets, the lock button and the
 * shield refill from that list; MusicFight also reads it to choose the music. Entries and exits
 * pass through EnemyOf to ManageList, which Enemy::DeathParameters also calls, so a dying enemy
 * leaves at once. BecameEmpty, reached from ManageList or FixedUpdate, hides the button and lets
 * FixedUpdate count towards a refill. A change to the Playing state empties the list.
 */
#include "enemies/CheckLock.h"

#include "core/Game.h"
#include "core/LabelManager.h"
#include "core/Map.h"
#include "enemies/Enemy.h"
#include "enemies/FightBehaviour.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "player/ButtonManagerTPS.h"
#include "player/PlayerTPS.h"

namespace fs {

FS_COMPONENT(CheckLock) { type.Base<OVBehaviour>(); }

namespace {

// The enemy whose collider this is, when it counts for the volume: alive and not a breakable.
Enemy* EnemyOf(Collider& other) {
  if (other.isTrigger()) return nullptr;  // its own volumes (damage, water) are not its body
  Enemy* e = other.gameObject().GetComponent<Enemy>();
  // A corpse's exit is ignored here: its death has already gone through ManageList.
  return e && e->isAlive && !e->itemBreak ? e : nullptr;
}

}  // namespace

void CheckLock::Awake() {
  OVBehaviour::Awake();
  // Enemy projectiles flying together (a fan, a ring, a storm) neither touch nor pair up in contacts.
  Physics::IgnoreLayerCollision(kEnemyProjectileLayer, kEnemyProjectileLayer);
}

void CheckLock::Start() {
  // Subscribed at the first activation: the game may be created after the player.
  if (Game* g = game()) {
    _stateListener = g->onStateChange.AddListener(this, [this](States s) { OnStateChange(static_cast<int>(s)); });
    _listening = true;
  }
}

void CheckLock::OnDestroy() {
  OVBehaviour::OnDestroy();
  // False when Start never ran or found no game, so there is no listener to remove.
  if (_listening)
    if (Game* g = game()) g->onStateChange.RemoveListener(_stateListener);
}

void CheckLock::OnStateChange(int state) {
  if (static_cast<States>(state) != States::Playing) return;
  _enemiesInRange.Clear();
  ShowLockButton(false);
}

void CheckLock::OnTriggerEnter(Collider& other) {
  if (Enemy* e = EnemyOf(other)) ManageList(e, true);
}

void CheckLock::OnTriggerExit(Collider& other) {
  if (Enemy* e = EnemyOf(other)) ManageList(e, false);
}

void CheckLock::ManageList(Enemy* enemy, bool add) {
  if (!enemy) return;
  if (add) {
    // A body with several solid colliders can enter once per collider; the repeats change nothing.
    if (_enemiesInRange.Contains(enemy)) return;
    _enemiesInRange.Add(enemy);
    PlayerTPS* p = player<PlayerTPS>();
    enemy->target = p ? Ref<Transform>(&p->transform()) : Ref<Transform>(transform().root());
    ShowLockButton(true);
    _canRegen = false;
    return;
  }
  // An enemy that is not listed, say one dying out of range, stops here and cannot trigger
  // BecameEmpty.
  if (!_enemiesInRange.Remove(enemy)) return;
  enemy->target = {};
  _enemiesInRange.Prune();
  if (_enemiesInRange.entries().empty()) BecameEmpty();
}

void CheckLock::BecameEmpty() {
  ShowLockButton(false);
  _canRegen = true;
}

std::vector<Enemy*> CheckLock::EnemiesInRange() const { return _enemiesInRange.Live(); }

Enemy* CheckLock::ClosestEnemy(const Vector3& point) const {
  Enemy* best = nullptr;
  float bestDistance = 0.f;
  for (Enemy* e : _enemiesInRange.Live()) {
    // Squared distances keep the order without a root: 3 and 4 units compare as 9 and 16.
    float d = Math::SqrMagnitude(e->transform().position() - point);
    if (!best || d < bestDistance) best = e, bestDistance = d;
  }
  return best;
}

void CheckLock::FixedUpdate() {
  // Enemies destroyed inside the volume (a map reload) leave no exit: they are forgotten here.
  size_t before = _enemiesInRange.entries().size();
  _enemiesInRange.Prune();
  // Only the change from filled to empty counts: calling BecameEmpty on every step with an empty
  // list would set _canRegen again after each refill and start another.
  if (before > 0 && _enemiesInRange.entries().empty()) BecameEmpty();
  if (_canRegen && canShield) {
    timerShield += Time::fixedDeltaTime();
    if (timerShield > kShieldRefillSeconds) {
      if (PlayerTPS* p = player<PlayerTPS>()) p->currentShieldHP = kShieldRefill;
      if (LabelManager* labels = LabelManager::Instance.Get()) labels->UpdateShieldHP(kShieldRefill, kShieldRefill);
      timerShield = 0.f;
      _canRegen = false;
    }
  }
}

void CheckLock::KillAllEnemies() {
  Vector3 from = transform().position();
  for (Enemy* e : _enemiesInRange.Live()) {
    // A killing blow reaches ManageList through DeathParameters, so the list can shrink during
    // this loop. A stunned enemy loses 100 instead of 50, since Enemy::TakeDamage doubles the
    // damage.
    e->TakeDamage(kKillAllDamage);
    e->Eject(e->PushFrom(from), kKillAllForce, kKillAllForce);
  }
}

void CheckLock::MusicFight() {
  if (_enemiesInRange.CountLive() == 0) {
    InvokeCallback(kMusicDelay, [this] {
      Game* gg = game();
      if (Map* m = gg ? gg->map.Get() : nullptr) m->AmbianceAndMusicManager(false, false);
      _fightMusic = false;
    });
    return;
  }
  bool boss = false;
  for (Enemy* e : _enemiesInRange.Live())
    if (FightBehaviour* f = e->fightBehaviour.Get()) boss = boss || f->enemyType == EnemyType::Boss;
  if (_fightMusic) return;
  // Set at once for a boss, so further calls within the 1 s delay schedule nothing more.
  if (boss) _fightMusic = true;
  InvokeCallback(kMusicDelay, [this, boss] {
    Game* gg = game();
    if (Map* m = gg ? gg->map.Get() : nullptr) m->AmbianceAndMusicManager(true, boss);
    _fightMusic = true;
  });
}

void CheckLock::ShowLockButton(bool show) {
  ButtonManagerTPS* buttons = ButtonManagerTPS::Instance.Get();
  if (Button* b = buttons ? buttons->bLock.Get() : nullptr) b->gameObject().SetActive(show);
}

}  // namespace fs
