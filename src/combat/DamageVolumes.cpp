/*
 * Turns physics contacts into player damage for a hazard and a boss volume, and grows a marker
 * circle. Both damaging types ask TriggerDamageApply whether the collider is the player's body,
 * use `_once` with a delayed callback as their rest, and hurt through HurtPlayer, which also ends
 * a glide. The circle shares only the body test and logs the entry.
 */
#include "combat/DamageVolumes.h"

#include "combat/CombatSound.h"
#include "combat/TriggerDamageApply.h"
#include "core/Game.h"
#include "enemies/Enemy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/CamTPS.h"
#include "player/JumpManager.h"
#include "player/PlayerTPS.h"
#include "presentation/VfxManager.h"

namespace fs {

FS_COMPONENT(DamagingItem) { type.Base<OVBehaviour>(); }
FS_COMPONENT(DamageFromBoss) {
  type.Base<OVBehaviour>().Field("enemy", &DamageFromBoss::enemy).Field("damage", &DamageFromBoss::damage);
}
FS_COMPONENT(DamageCircle) {
  type.Base<OVBehaviour>()
      .Field("damage", &DamageCircle::damage)
      .Field("scaleTime", &DamageCircle::scaleTime)
      .Field("toScale", &DamageCircle::toScale)
      .Operation("ScaleToMax", &DamageCircle::ScaleToMax);
}

namespace {

void HurtPlayer(float damage) {
  PlayerTPS* p = OVBehaviour::player<PlayerTPS>();
  if (!p) return;
  p->TakeDamage(damage);
  // A hit ends the glide.
  if (JumpManager* jumps = p->jumpManager.Get())
    if (jumps->_windJump) jumps->KillWindJump();
}

}  // namespace

// ---- hazard

// The rest's delayed call dies with a switched-off object: switching on again starts without it.
void DamagingItem::OnEnable() { _once = false; }

void DamagingItem::OnCollisionEnter(const Collision& collision) {
  if (collision.collider) Touch(*collision.collider);
}

void DamagingItem::OnTriggerEnter(Collider& other) { Touch(other); }

// Solid and trigger contacts share one rest: a touch at 0 s hurts, one at 0.5 s is ignored, one at
// 1.2 s hurts again. Only entries lead here, so staying in contact does not repeat the damage.
void DamagingItem::Touch(Collider& other) {
  if (_once || !TriggerDamageApply::IsPlayerBody(other)) return;
  Log::Info("OWOWOWOWO");
  _once = true;
  InvokeCallback(kRestSeconds, [this] { _once = false; });
  HurtPlayer(kDamage);
}

// ---- boss volume

void DamageFromBoss::OnEnable() { _once = false; }

void DamageFromBoss::OnTriggerEnter(Collider& other) {
  Enemy* boss = enemy.Get();
  if (!boss || !boss->isAlive) return;
  // Tested before the rest, so ground met while `_once` is set still explodes.
  if (other.gameObject().tag() == "Ground") {
    Game* g = game();
    if (VfxManager* vfx = g ? g->vfxManager.Get() : nullptr)
      vfx->GetNPlayVfx("MagicExplosion", transform().position(), Math::Identity(), kExplosionSize);
  }
  if (_once || !TriggerDamageApply::IsPlayerBody(other)) return;
  _once = true;
  InvokeCallback(kRestSeconds, [this] { _once = false; });
  HurtPlayer(damage);
  if (CamTPS* c = cam<CamTPS>()) c->CamShake(3, 3, 0.1f);
}

// ---- growing circle

void DamageCircle::Start() {
  Transform* t = toScale.Get();
  if (!t) return;
  Game* g = game();
  if (Transform* trash = g ? g->trash.Get() : nullptr) t->SetParent(trash, true);
  // Set after the change of parent, so that the circle starts from exactly this local scale. Y is
  // already 1, so only x and z grow: with scaleTime 1 both are 0.5 after half a second.
  t->SetLocalScale({0.f, 1.f, 0.f});
  ScaleToMax();
}

void DamageCircle::ScaleToMax() {
  if (Transform* t = toScale.Get()) Tweens::Scale(*t, Vector3(1.f), scaleTime).SetEase(Ease::Linear);
}

void DamageCircle::OnTriggerEnter(Collider& other) {
  if (TriggerDamageApply::IsPlayerBody(other)) Log::Info("Circle DAMAGE PLAYER !! ");
}

}  // namespace fs
