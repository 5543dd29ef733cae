/*
 * Swings the frost sword and cleans up after it. SetUpAndLaunch checks the stored level,
 * SpellLevel has SpawnFrostSword create the sword, and UseFrostSword sets its damage and chains
 * the tweens that end in Finish. The player's cantStick flag is raised at the spawn and has to be
 * lowered on every way out: a failed spawn, Finish, or an early destruction. The sword and _player
 * members are what those exits use to find what to undo.
 */
#include "elements/FrostSpell.h"

#include "core/ResourcesManager.h"
#include "elements/FrostDamage.h"
#include "elements/SpellServices.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"

namespace fs {

FS_COMPONENT(FrostSpell) { type.Base<OVBehaviour>().Field("onGoingAction", &FrostSpell::onGoingAction); }

namespace {
// Level 3 hits for less than level 2, with a larger sword.
constexpr FrostLevel kLevels[6] = {{35.f, 20.f}, {70.f, 25.f}, {90.f, 30.f}, {75.f, 35.f}, {90.f, 40.f}, {150.f, 50.f}};
}  // namespace

const FrostLevel* FrostSpell::Level(int level) { return level >= 0 && level <= 5 ? &kLevels[level] : nullptr; }

void FrostSpell::SetUpAndLaunch(Transform& player) {
  // This exit leaves the spell object in place, unlike a level outside the table, which destroys
  // it.
  if (onGoingAction) return;
  const int level = spells::StoredLevel(kLevelKey);
  if (!Level(level)) {
    Log::Info("FrostSpell: stored level " + std::to_string(level) + " casts nothing");
    world().Destroy(&gameObject());
    return;
  }
  SpellLevel(level, player);
}

void FrostSpell::SpellLevel(int level, Transform& player) {
  const FrostLevel* l = Level(level);
  if (!l) return;
  FrostDamage* fd = SpawnFrostSword(player, kForward);
  if (!fd) {
    // SpawnFrostSword raises the flag before it knows whether the sword exists, so its failure is
    // undone here.
    SetCantStick(false);
    world().Destroy(&gameObject());
    return;
  }
  UseFrostSword(*fd, l->damage, l->scale);
}

void FrostSpell::SetCantStick(bool value) {
  Transform* p = _player.Get();
  // The player may be unset, when nothing was cast, or already gone during a map load; then there
  // is no flag to change.
  if (!p) return;
  if (PlayerControllerTPS* c = p->gameObject().GetComponent<PlayerControllerTPS>()) c->cantStick = value;
}

FrostDamage* FrostSpell::SpawnFrostSword(Transform& player, float forward) {
  // Must come before SetCantStick, which finds the player through this member.
  _player = &player;
  SetCantStick(true);
  spells::Effect("FrostSpawn", player.position() + player.forward() * kSpawnEffectAhead, Math::Identity(),
                 kSpawnEffectSize);
  ResourcesManager* r = resourcesManager();
  GameObject* copy =
      r ? r->InstantiateSpell("FrostSword", player.position() + player.forward() * forward + player.up() * kHeight,
                              player.rotation(), &player, 1.f)
        : nullptr;
  FrostDamage* fd = copy ? copy->GetComponent<FrostDamage>() : nullptr;
  if (!fd) {
    if (copy) world().Destroy(copy);
    Log::Warning("FrostSpell: the FrostSword template has no FrostDamage");
    return nullptr;
  }
  // The player's own sword never strikes the player's body.
  PlayerTPS* pt = player.gameObject().GetComponent<PlayerTPS>();
  Collider* mine = copy->GetComponent<Collider>();
  if (pt && pt->coll && mine) world().GetModule<PhysicsWorld>().IgnoreCollision(*mine, *pt->coll.Get(), true);
  // Recorded only once the copy is known to have a FrostDamage; the failed copy above is destroyed
  // on the spot.
  sword = fd;
  return fd;
}

void FrostSpell::UseFrostSword(FrostDamage& FD, float damage, float scale) {
  // The damage is set before the sword starts to grow, so a hit during the first step already
  // deals the level's amount.
  FD.damage = damage;
  Transform& t = FD.transform();
  // Owned by the spell object: a spell destroyed early drops the chain (OnDestroyNotQuitting cleans up).
  Tweens::NewSequence(&gameObject())
      .Append(Tweens::Scale(t, scale, kStepSeconds))
      .Append(Tweens::LocalRotate(t, Vector3(90.f, 0.f, -120.f), kStepSeconds))
      .Append(Tweens::LocalRotate(t, Vector3(90.f, 0.f, 160.f), kStepSeconds))
      .Append(Tweens::Scale(t, 1.f, kStepSeconds))
      .OnComplete([this] { Finish(); });
}

void FrostSpell::Finish() {
  if (FrostDamage* fd = sword.Get()) world().Destroy(&fd->gameObject());
  // Cleared so that OnDestroyNotQuitting, which follows from destroying the spell object, finds no
  // sword to destroy a second time.
  sword = {};
  SetCantStick(false);
  world().Destroy(&gameObject());
}

void FrostSpell::OnDestroyNotQuitting() {
  if (FrostDamage* fd = sword.Get()) world().Destroy(&fd->gameObject());
  sword = {};
  SetCantStick(false);
}

}  // namespace fs
