/*
 * Casts the fire spell from a table with one row per stored level. SetUpAndLaunch reads and checks
 * the level, SpellLevel picks the template and spawns one projectile per yaw of the row, and
 * SetUpBall copies the row's numbers into each ProjectileMover. From then on the projectiles act
 * by themselves under the spells' trash parent, while the spell object runs out its own timer.
 * FireGroundSpell is separate and only passes its base damage to living enemies that enter.
 */
#include "elements/FireBallSpell.h"

#include "elements/ProjectileMover.h"
#include "elements/SpellServices.h"
#include "enemies/Enemy.h"
#include "platform/physics/Collider.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "presentation/SoundManager.h"

namespace fs {

FS_COMPONENT(FireBallSpell) {
  type.Base<Spell>().Field("FireBall", &FireBallSpell::FireBall).Field("FireWall", &FireBallSpell::FireWall);
}
FS_COMPONENT(FireGroundSpell) { type.Base<Spell>(); }

namespace {
// Level 1 hits directly for less than level 0, but flies faster, is larger and explodes harder.
const FireLevel kLevels[6] = {
    {{0.f}, false, 10.f, 10.f, 25.f, 1.f, 0.8f, 1.2f, false},
    {{0.f}, false, 7.5f, 15.f, 35.f, 2.f, 0.7f, 1.1f, false},
    {{0.f}, false, 10.f, 20.f, 50.f, 3.f, 0.6f, 1.0f, false},
    {{15.f, -15.f}, false, 10.f, 20.f, 50.f, 3.f, 0.6f, 1.0f, true},
    {{35.f, 0.f, -35.f}, false, 10.f, 20.f, 50.f, 3.f, 0.6f, 1.0f, true},
    {{0.f}, true, 25.f, 2.f, 35.f, 5.f, 0.3f, 0.5f, true},
};
}  // namespace

// The bounds test guards the array, since the level comes from stored data and may hold any
// number; callers take null as "no cast".
const FireLevel* FireBallSpell::Level(int level) { return level >= 0 && level <= 5 ? &kLevels[level] : nullptr; }

void FireBallSpell::Awake() {
  Spell::Awake();
  ProjectileMover::KeepPlayerFireApart();
}

// The timer starts here and not in the cast, so a spell object whose level casts nothing is
// removed as well.
void FireBallSpell::Start() { world().Destroy(&gameObject(), kLifetime); }

void FireBallSpell::SetUpAndLaunch(Transform& player) {
  const int level = spells::StoredLevel(kLevelKey);
  if (!Level(level)) {
    Log::Info("FireBallSpell: stored level " + std::to_string(level) + " casts nothing");
    return;
  }
  SpellLevel(level, player);
}

void FireBallSpell::SpellLevel(int level, Transform& player) {
  const FireLevel* l = Level(level);
  if (!l) return;
  spells::PlaySpellSound("Fireball", l->minPitch, l->maxPitch);
  if (l->aura) spells::PlaySpellSound("FireAura", l->minPitch, l->maxPitch);
  const GameObject* original = l->wall ? FireWall.Get() : FireBall.Get();
  if (!original) {
    Log::Warning("FireBallSpell on '" + gameObject().name() + "': no " + (l->wall ? "FireWall" : "FireBall") +
                 " template");
    return;
  }
  const float ahead = l->wall ? kWallAhead : kBallAhead;
  // One start point serves the whole cast; the projectiles differ only in heading. With the player
  // at the origin facing +z, balls start at (0, 2, 5) and the wall at (0, 2, 3).
  const Vector3 at = player.position() + player.forward() * ahead + player.up() * kHeight;
  for (float yaw : l->yaws) {
    Quaternion rotation = player.rotation();
    if (yaw != 0.f) {
      // The yaw is added to the player's own: at level 3 a player turned to 90 degrees throws at
      // 105 and 75. A yaw of 0 keeps the player's rotation untouched.
      Vector3 e = player.localEulerAngles();
      e.y += yaw;
      rotation = Math::Euler(e);
    }
    GameObject* copy = world().Instantiate(*original, at, rotation, spells::Trash());
    ProjectileMover* pm = copy ? copy->GetComponent<ProjectileMover>() : nullptr;
    if (!pm) {
      Log::Warning("FireBallSpell on '" + gameObject().name() + "': the projectile has no ProjectileMover");
      // Skips just this projectile; the remaining yaws are still tried.
      continue;
    }
    if (l->wall) pm->cantExplode = true;
    SetUpBall(*pm, l->damage, l->size, l->speed, l->damageExplosion);
    launched.emplace_back(pm);
  }
}

void FireBallSpell::SetUpBall(ProjectileMover& pm, float damage, float size, float speed, float damageExplosion) {
  pm.FromPlayer();
  pm.damage = damage;
  pm.size = size;
  pm.speed = speed;
  pm.explosionDamage = damageExplosion;
  // One key per cast: only the first projectile of a cast carries the crackling loop.
  if (SoundManager* s = spells::Sound())
    s->PlayEffect("CampFire", kLoopVolume, 1.f, &pm.transform(), kLoopDistance, true, std::to_string(GetInstanceID()),
                  kLoopInterval);
}

void FireGroundSpell::OnTriggerEnter(Collider& other) {
  if (Enemy* e = ProjectileMover::LivingEnemy(other.gameObject())) e->TakeDamage(baseDamage);
}

}  // namespace fs
