/*
 * Implements a training dummy that reacts to hits and then either falls or recovers. Die sets
 * _dead for both types, but an invincible dummy stops there with isAlive still true, so TakeDamage
 * keeps accepting hits while Update counts towards the refill. A killable one goes on to inform
 * the map, play its effects and topple.
 */
#include "enemies/PuppetTraining.h"

#include "core/Game.h"
#include "core/Map.h"
#include "enemies/CheckLock.h"
#include "enemies/HealthBar.h"
#include "platform/physics/Collider.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/CamTPS.h"
#include "player/PlayerTPS.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"

namespace fs {

FS_COMPONENT(PuppetTraining) {
  type.Base<Enemy>()
      .Field("_model", &PuppetTraining::_model)
      .Field("_modelTop", &PuppetTraining::_modelTop)
      .Field("puppetType", &PuppetTraining::puppetType);
}

void PuppetTraining::Update() {
  if (puppetType != PuppetType::invinciblePuppet || !_dead) return;
  _timerRegen += Time::deltaTime();
  if (_timerRegen <= kRegenSeconds) return;
  health = _baseHealth;
  UpdateHealthGUI();
  _dead = false;
  _timerRegen = 0.f;
}

void PuppetTraining::TakeDamage(float damage) {
  if (!isAlive) return;
  Enemy::TakeDamage(damage);
  // Every accepted hit restarts the wait: if the dummy "dies" at 0 s and is hit again at 2 s, it
  // refills just after 5 s.
  _timerRegen = 0.f;
  if (Transform* m = _model.Get()) {
    // Stops a punch still running and restores scale 1, so rapid hits do not build on a
    // half-punched size.
    Tweens::Kill(m);
    m->SetLocalScale(Vector3(1.f));
    Tweens::PunchScale(*m, Vector3(kPunch), kPunchSeconds, 10, 1.f);
  }
  if (Transform* top = _modelTop.Get()) {
    Tweens::Kill(top);
    Ref<Transform> node(top);
    // Tips by 10 degrees in 0.1 s, then returns to zero in another 0.1 s if the node still exists.
    Tweens::LocalRotate(*top, Vector3(kTipDegrees, 0.f, 0.f), kTipSeconds).OnComplete([node] {
      if (Transform* t = node.Get()) Tweens::LocalRotate(*t, Vector3(0.f), kTipSeconds);
    });
  }
}

void PuppetTraining::Die() {
  _dead = true;
  if (puppetType == PuppetType::invinciblePuppet || !isAlive) return;
  Game* g = game();
  Map* m = g ? g->map.Get() : nullptr;
  // Asked before isAlive is cleared, so a count of 1 is taken to be this dummy, the last one left.
  // CheckEnemiesCleared follows once it is marked dead.
  if (m && m->EnemiesLeft() == 1)
    if (CamTPS* c = cam<CamTPS>()) c->SlowMotion(&transform());
  isAlive = false;
  if (m) m->CheckEnemiesCleared();
  const int clip = Random::Range(1, 3);
  OVManager* ov = ovManager();
  if (SoundManager* s = ov ? ov->soundManager.Get() : nullptr)
    s->MultiSourceManager("Environment", "Explosion" + std::to_string(clip), 1.f, 1.f, false);
  if (VfxManager* vfx = g ? g->vfxManager.Get() : nullptr)
    vfx->GetNPlayVfxCustomParent("SpikyExplosion", transform().position(), Math::Identity(), g->trash.Get(),
                                 kExplosionSize);
  // Goes off at once, while the fall, the removal from the lock list and the hiding of the bar
  // wait 0.1 s.
  if (Collider* c = gameObject().GetComponent<Collider>()) c->SetEnabled(false);
  InvokeCallback(kFallDelay, [this] {
    const Vector3 e = transform().localEulerAngles();
    // Only x turns to 90 degrees; y and z are kept so the dummy falls along its own heading.
    Tweens::LocalRotate(transform(), Vector3(90.f, e.y, e.z), kFallSeconds);
    PlayerTPS* p = player<PlayerTPS>();
    if (CheckLock* lock = p ? p->checkLock.Get() : nullptr) lock->ManageList(this, false);
    if (HealthBar* bar = healthBar.Get()) bar->gameObject().SetActive(false);
  });
}

}  // namespace fs
