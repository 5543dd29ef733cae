#include "combat/Weapon.h"

#include "combat/CombatSound.h"
#include "combat/WeaponUpgradeManager.h"
#include "core/DataManager.h"
#include "core/Game.h"
#include "enemies/Enemy.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/runtime/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/CamTPS.h"
#include "player/PlayerTPS.h"
#include "presentation/VfxManager.h"

namespace fs {

FS_RECORD(FXBehaviour) {
  type.Field("localPos", &FXBehaviour::localPos)
      .Field("localRot", &FXBehaviour::localRot)
      .Field("fxPrefab", &FXBehaviour::fxPrefab);
}

FS_COMPONENT(Weapon) {
  type.Base<OVBehaviour>()
      .Field("weapon", &Weapon::weapon)
      .Field("damages", &Weapon::damages)
      .Field("animationNames", &Weapon::animationNames)
      .Field("fxWeapon", &Weapon::fxWeapon)
      .Field("weaponParent", &Weapon::weaponParent)
      .Field("isDamaging", &Weapon::isDamaging)
      .Field("iconWeapon", &Weapon::iconWeapon)
      .Field("offsetPos", &Weapon::offsetPos)
      .Field("offsetRot", &Weapon::offsetRot)
      .Operation("InitJumpTalent", &Weapon::InitJumpTalent);
}

void Weapon::Awake() {
  OVBehaviour::Awake();
  // At creation, so a strike right after the weapon is placed already has its volume.
  coll = gameObject().GetComponent<CapsuleCollider>();
  if (CapsuleCollider* c = coll.Get()) baseHeightCapsule = c->height();
}

void Weapon::Start() {
  if (weapon == kSpike) {
    InitJumpTalent();
    return;
  }
  damages = WeaponUpgradeManager::CurrentStat(weapon, 0);
}

void Weapon::OnTriggerEnter(Collider& other) {
  if (other.isTrigger()) return;  // an enemy's own volumes (attack, water) are not its body
  if (Enemy* e = other.gameObject().GetComponent<Enemy>()) Hit(*e);
}

void Weapon::Hit(Enemy& enemy) {
  if (!isDamaging || !enemy.isAlive) return;
  ++hitsLanded;
  Game* g = game();
  Vector3 at = enemy.transform().position() + Vec3::up * static_cast<float>(Random::Range(0, 3));
  if (VfxManager* vfx = g ? g->vfxManager.Get() : nullptr)
    vfx->GetNPlayVfx("PunchHit", at, Math::Identity(), kHitSparkSize);
  if (CamTPS* c = cam<CamTPS>()) c->CamShake(3, 3, 0.1f);
  PlayerTPS* p = player<PlayerTPS>();
  Vector3 forward = p ? p->transform().forward() : transform().forward();
  enemy.TakeDamage(damages);
  enemy.FeedBackDamage(forward, stunnable);
  SoundHit();
  // The throw goes from the player towards the enemy, level, wherever the map lies in the world.
  if (_canExplode)
    enemy.Eject(enemy.PushFrom(p ? p->transform().position() : transform().position()), kExplodeForward, kExplodeUp);
}

void Weapon::SoundHit() {
  if (weapon == kSpike) return;
  // Two draws, in this order on every compiler (the order of a call's arguments is not fixed).
  float pitch = Random::Range(0.75f, 1.f);
  int variant = Random::Range(1, 5);
  PlayCombatSound("HitSound", weapon + std::to_string(variant), pitch);
}

void Weapon::SetDamageWindow(bool open, bool stun) {
  if (CapsuleCollider* c = coll.Get()) c->SetEnabled(open);
  isDamaging = open;
  if (open) stunnable = stun;
}

void Weapon::InitJumpTalent() {
  struct Row {
    int level;
    float damage, radius;  // radius 0: unchanged
    bool explode;
  };
  // Cumulative: each row holds everything bought up to its level.
  static constexpr Row kRows[] = {{1, 4, 0, false},  {3, 4, 6, false},   {4, 8, 6, false},  {6, 8, 8, false},
                                  {8, 8, 12, false}, {9, 40, 12, false}, {10, 40, 12, true}};
  DataManager* data = dataManager();
  int level = data ? data->GetInt("JumpTalent", 0) : 0;
  const Row* row = nullptr;
  for (const Row& r : kRows)
    if (r.level <= level) row = &r;
  if (!row) return;
  damages = row->damage;
  if (row->radius > 0.f)
    if (CapsuleCollider* c = coll ? coll.Get() : gameObject().GetComponent<CapsuleCollider>())
      c->SetRadius(row->radius);
  if (row->explode) _canExplode = true;
}

}  // namespace fs
