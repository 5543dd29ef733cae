/*
 * Routes the attack press to a spell, a weapon combo or a stomp, and holds the enemy the player is
 * locked on. The lock button toggles the lock through Lock, which sets the target, the mode flag
 * and the camera together. FixedUpdate then watches the target and ends or moves the lock when it
 * vanishes or dies. A screen point can also swap the target, by a ray from the camera.
 */
#include "combat/BattleManager.h"

#include "combat/CaptureLockIndicator.h"
#include "combat/WeaponManager.h"
#include "core/LabelManager.h"
#include "elements/ElementManager.h"
#include "elements/SpellManager.h"
#include "enemies/CheckLock.h"
#include "enemies/Enemy.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/PanGesture.h"
#include "player/CamTPS.h"
#include "player/JumpManager.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"

namespace fs {

FS_COMPONENT(BattleManager) {
  type.Base<OVBehaviour>()
      .Operation("Attack", &BattleManager::Attack)
      .Operation("OnLockButtonPressed", &BattleManager::OnLockButtonPressed);
}

namespace {

PlayerTPS* Owner(const Component& c) { return c.gameObject().GetComponent<PlayerTPS>(); }

}  // namespace

// ---- attack

void BattleManager::Attack() {
  PlayerTPS* p = Owner(*this);
  PlayerControllerTPS* controller = p ? p->controller.Get() : nullptr;
  CharacterMotor* motor = controller ? controller->motor() : nullptr;
  // A missing motor counts as not grounded, so it leads to the stomp branch. Without a PlayerTPS
  // on this object nothing happens at all.
  if (motor && motor->isStableOnGround()) {
    ElementManager* elements = p->elementManager.Get();
    bool charged = elements && elements->currentElementType != ElementType::none;
    // With an element charged the press casts its spell instead of striking.
    if (charged) {
      if (SpellManager* spells = p->spellManager.Get()) spells->LaunchSpell();
    } else if (WeaponManager* w = p->weaponManager.Get()) {
      w->ComboHandler();
    }
  } else if (JumpManager* jumps = p ? p->jumpManager.Get() : nullptr) {
    jumps->Stomp();  // in the air the press is the stomp
  }
  if (controller) controller->StopSprint();
}

// ---- lock

Enemy* BattleManager::LockedEnemy() const {
  Transform* t = lockedTarget.Get();
  return t ? t->gameObject().GetComponent<Enemy>() : nullptr;
}

// Returns the nearest enemy in range, or null. The strict comparison keeps the first of equals:
// distances 5, 3, 3 give the second enemy.
Enemy* BattleManager::FindBestLockTarget() const {
  PlayerTPS* p = Owner(*this);
  CheckLock* range = p ? p->checkLock.Get() : nullptr;
  if (!range) return nullptr;
  Vector3 at = transform().position();
  Enemy* best = nullptr;
  float bestDistance = 0.f;
  for (Enemy* e : range->EnemiesInRange()) {
    float d = Math::Distance(e->transform().position(), at);
    if (!best || d < bestDistance) best = e, bestDistance = d;
  }
  return best;
}

void BattleManager::SetStrafe(int direction) {
  if (PlayerTPS* p = Owner(*this))
    if (Animator* a = p->animator()) a->SetInt("StrafeDirection", direction);
}

// Null unlocks: the reference empties, the flag turns false and the camera receives null.
void BattleManager::Lock(Enemy* enemy) {
  lockedTarget = enemy ? Ref<Transform>(&enemy->transform()) : Ref<Transform>();
  isInLockMode = bool(lockedTarget);
  if (CamTPS* c = cam<CamTPS>()) c->SetLockedCamera(lockedTarget.Get());
}

void BattleManager::OnLockButtonPressed() {
  PlayerTPS* p = Owner(*this);
  if (PlayerControllerTPS* c = p ? p->controller.Get() : nullptr) c->canMove = true;
  Enemy* next = nullptr;
  // A press with a target held leaves next null and so unlocks; only a press without one searches.
  if (!lockedTarget) {
    next = FindBestLockTarget();
    if (!next) SetStrafe(0);
  } else {
    SetStrafe(0);
  }
  Lock(next);
}

void BattleManager::FixedUpdate() {
  if (!isInLockMode) return;
  // The flag outlives the reference, and that mismatch is how a vanished target is noticed here.
  if (!lockedTarget) {
    // The target is gone: the lock ends.
    isInLockMode = false;
    lockedTarget = {};
    if (CamTPS* c = cam<CamTPS>()) c->SetLockedCamera(nullptr);
    SetStrafe(0);
    return;
  }
  Enemy* e = LockedEnemy();
  if (e && !e->isAlive) {
    // Must be cleared before the call below, which would otherwise take the held target as a
    // request to unlock and not search for another enemy.
    lockedTarget = {};
    OnLockButtonPressed();  // the nearest remaining enemy, or no lock
  }
}

void BattleManager::RaycastNewTarget() {
  PlayerTPS* p = Owner(*this);
  PanGesture* pan = p ? p->pan.Get() : nullptr;
  if (pan) RetargetAt(pan->focus());
}

void BattleManager::RetargetAt(const Vector2& screenPoint) {
  CamTPS* c = cam<CamTPS>();
  Camera* camera = c ? c->ovCamera.Get() : nullptr;
  if (!camera) return;
  Ray ray = camera->ScreenPointToRay(screenPoint);
  RaycastHit hit;
  // A miss, or a first hit that is not an enemy, keeps the current target.
  if (!Physics::Raycast(ray.origin, ray.direction, hit, kRetargetDistance) || !hit.collider) return;
  if (hit.collider->gameObject().tag() != "Enemy") return;
  Enemy* target = hit.collider->gameObject().GetComponent<Enemy>();
  if (!target) return;
  if (LabelManager* labels = LabelManager::Instance.Get())
    if (CaptureLockIndicator* indicator = labels->captureLockIndicator.Get())
      indicator->SetTarget(&target->transform(), true);
  // The new target is stored first, so the camera and the indicator follow the enemy the character
  // turns to.
  lockedTarget = &target->transform();
  c->SetLockedCamera(lockedTarget.Get());
}

}  // namespace fs
