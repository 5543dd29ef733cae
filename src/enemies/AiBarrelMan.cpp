/*
 * Drives an enemy that roams until it has a target, then chases it under a running countdown and
 * blows up. Update moves it between these phases: the first target found is stored and
 * ActivateChaseMode starts the countdown tween, after which Chase runs on later updates. The
 * tween's completion, not Update, calls Explode, so the blast comes even if the target is never
 * reached. Explode deals the damage first and then takes the barrel out of the game, with isAlive
 * guarding against a second blast.
 */
#include "enemies/AiBarrelMan.h"

#include "combat/TriggerDamageApply.h"
#include "core/Game.h"
#include "core/Map.h"
#include "enemies/CheckLock.h"
#include "enemies/RoamBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "player/CamTPS.h"
#include "player/PlayerTPS.h"
#include "presentation/VfxManager.h"

namespace fs {

FS_COMPONENT(AiBarrelMan) {
  type.Base<Enemy>()
      .Field("bombActivated", &AiBarrelMan::bombActivated)
      .Field("roamSpeed", &AiBarrelMan::roamSpeed)
      .Field("chaseSpeed", &AiBarrelMan::chaseSpeed)
      .Field("fuse", &AiBarrelMan::fuse)
      .Field("explosion", &AiBarrelMan::explosion)
      .Field("iExplosionMeter", &AiBarrelMan::iExplosionMeter)
      .Field("bar", &AiBarrelMan::bar)
      .Field("explosionTimer", &AiBarrelMan::explosionTimer)
      .Field("explosionRange", &AiBarrelMan::explosionRange)
      .Field("gizmoColor", &AiBarrelMan::gizmoColor)
      .Field("explosionDamageToPlayer", &AiBarrelMan::explosionDamageToPlayer)
      .Field("explosionDamageToEnemies", &AiBarrelMan::explosionDamageToEnemies);
}

void AiBarrelMan::Start() {
  Enemy::Start();
  if (RoamBehaviour* roam = gameObject().GetComponent<RoamBehaviour>()) roam->canRoam = true;
  speed = roamSpeed;
}

// The update that finds a target only lights the fuse; movement starts with the next one. The
// target is copied to _innerTarget, so the chase keeps to it whatever `target` becomes later.
void AiBarrelMan::Update() {
  Enemy::Update();
  Game* g = game();
  if (!g || g->state() != States::Playing || !isAlive) return;
  if (bombActivated) {
    Chase();
  } else if (Transform* t = target.Get()) {
    _innerTarget = t;
    bombActivated = true;
    ActivateChaseMode();
  }
}

// The empty override also means that another barrel's blast, which calls TakeDamage on enemies in
// range, neither hurts this one nor sets it off.
void AiBarrelMan::TakeDamage(float) {}

void AiBarrelMan::ActivateChaseMode() {
  if (RoamBehaviour* roam = gameObject().GetComponent<RoamBehaviour>()) roam->canRoam = false;
  if (Animator* a = animator.Get()) a->SetBool("Run", true);
  speed = chaseSpeed;
  if (GameObject* f = fuse.Get()) f->SetActive(true);
  // The countdown belongs to the barrel (it ends with it) and runs on through stuns; the meter shows it.
  _fuseLeft = explosionTimer;
  Ref<Image> meter = iExplosionMeter;
  if (Image* m = meter.Get()) m->fillAmount = 1.f;
  Tweens::Value(
      explosionTimer, 0.f, explosionTimer,
      [this, meter](float v) {
        _fuseLeft = v;
        // With a 4 s timer and 1 s left the meter shows 0.25. The check avoids dividing by zero
        // when the timer is 0.
        if (Image* m = meter.Get()) m->fillAmount = explosionTimer > 0.f ? v / explosionTimer : 0.f;
      },
      this)
      .SetEase(Ease::Linear)
      .OnComplete([this] { Explode(); });
}

// Does nothing while isActivated is false, so the barrel stands still although its countdown goes
// on.
void AiBarrelMan::Chase() {
  if (!isActivated) return;
  Transform* t = _innerTarget.Get();
  if (!t) return;
  Transform& self = transform();
  const Vector3 own = self.position();
  // Height is left out, so a target higher up or lower down does not tilt the barrel.
  const Vector3 flat{t->position().x - own.x, 0.f, t->position().z - own.z};
  // Closer than about 0.00001 units there is no usable direction, so the old facing is kept.
  if (Math::SqrMagnitude(flat) > 1e-10f) self.SetRotation(Math::LookRotation(flat));
  // The step follows the facing and scales with frame time: at speed 6 a 0.02 s frame moves it
  // 0.12 units.
  self.SetPosition(own + self.forward() * speed * Time::deltaTime());
}

void AiBarrelMan::Explode() {
  if (!isAlive) return;
  if (GameObject* b = bar.Get()) b->SetActive(false);
  Game* g = game();
  Transform* trash = g && g->trash ? g->trash.Get() : nullptr;
  const Vector3 at = transform().position();
  if (const GameObject* e = explosion.Get()) {
    GameObject* fx = world().Instantiate(*e, at, Math::Identity(), trash);
    if (fx) {
      fx->transform().SetLocalScale(Vector3(kExplosionScale));
      VfxManager::FitEmittersToScale(fx);
    }
  }
  if (CamTPS* c = cam<CamTPS>()) c->CamShake(kShakeAmplitude, kShakeFrequency, kShakeSeconds);
  // The player once, each living enemy once, whatever the number of their colliders in range;
  // corpses (re-tagged "Player") are neither.
  QueryFilter filter;
  // Keeps the barrel's own colliders out of the overlap result.
  filter.ignoreHierarchy = &gameObject();
  bool playerHit = false;
  std::vector<Ref<Enemy>> struck;
  for (Collider* c : world().GetModule<PhysicsWorld>().OverlapSphere(at, explosionRange, filter)) {
    // Further player colliders fail this test once playerHit is set, and go on to the enemy tag
    // check below.
    if (!playerHit && TriggerDamageApply::IsPlayerBody(*c)) {
      playerHit = true;
      if (PlayerTPS* p = player<PlayerTPS>()) p->TakeDamage(explosionDamageToPlayer);
      continue;
    }
    if (!c->gameObject().CompareTag("Enemy")) continue;
    Enemy* e = c->gameObject().GetComponent<Enemy>();
    if (!e || !e->isAlive) continue;
    // An enemy with three colliders in range is listed once and takes 20 damage by default, not
    // 60.
    bool seen = false;
    for (const Ref<Enemy>& s : struck) seen |= s.Get() == e;
    if (!seen) struck.emplace_back(e);
  }
  // Enemies are hurt after the search is over, and each handle is checked again in case an earlier
  // hit removed its enemy.
  for (const Ref<Enemy>& s : struck)
    if (Enemy* e = s.Get()) e->TakeDamage(explosionDamageToEnemies);
  enemyDeath.Invoke();
  // Set before the map's check, so a count of living enemies there does not include this one.
  isAlive = false;
  if (Map* m = g ? g->map.Get() : nullptr) m->CheckEnemiesCleared();
  PlayerTPS* p = player<PlayerTPS>();
  if (CheckLock* lock = p ? p->checkLock.Get() : nullptr) lock->ManageList(this, false);
  gameObject().SetActive(false);
}

}  // namespace fs
