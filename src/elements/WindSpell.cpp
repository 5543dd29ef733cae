/*
 * Runs one wind cast from launch to clean-up. SetUpAndLaunch reads the stored level,
 * SummonWindKick puts the player into the kick and spawns it, and SpellLevel applies that level's
 * row and starts the timer that leads to KillWindKick. A normal end and an early destruction both
 * go through Release, which undoes what the summon and the level changed on the player. They share
 * onGoingAction, which is set before the player's state changes and cleared before the clean-up,
 * so the clean-up runs once.
 */
#include "elements/WindSpell.h"

#include "elements/ElementManager.h"
#include "elements/SpellServices.h"
#include "elements/WindKickSpell.h"
#include "platform/animation/Animator.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "player/ButtonManagerTPS.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"

namespace fs {

FS_COMPONENT(WindSpell) { type.Base<Spell>(); }

namespace {
// Level 3 lasts less than level 2 by design.
const WindLevel kLevels[6] = {
    {25.f, 0.1f, 0.f, false, false, 3.f}, {30.f, 0.2f, 0.f, false, false, 5.f}, {35.f, 0.3f, 4.f, false, false, 6.f},
    {40.f, 0.3f, 5.f, true, false, 5.f},  {45.f, 0.3f, 6.f, true, false, 6.f},  {50.f, 0.3f, 8.f, true, true, 8.1f},
};

// Does nothing without a button manager, and either button may be missing without affecting the
// other.
void SetFightButtons(bool usable) {
  ButtonManagerTPS* b = ButtonManagerTPS::Instance.Get();
  if (!b) return;
  if (Button* lock = b->bLock.Get()) lock->SetInteractable(usable);
  if (Button* attack = b->bAttack.Get()) attack->SetInteractable(usable);
}
}  // namespace

const WindLevel* WindSpell::Level(int level) { return level >= 0 && level <= 5 ? &kLevels[level] : nullptr; }

// The level is checked before the summon, so a stored 6 leaves buttons and animator untouched: the
// charge is reset and the spell object destroyed while onGoingAction is still false.
void WindSpell::SetUpAndLaunch(Transform& player) {
  if (onGoingAction) return;
  const int level = spells::StoredLevel(kLevelKey);
  if (!Level(level)) {
    Log::Info("WindSpell: stored level " + std::to_string(level) + " casts nothing");
    PlayerTPS* p = player.gameObject().GetComponent<PlayerTPS>();
    if (ElementManager* em = p ? p->elementManager.Get() : nullptr) em->ResetElement();
    world().Destroy(&gameObject());
    return;
  }
  WindKickSpell* wks = SummonWindKick(player);
  if (!wks) {
    // The summon has already locked the buttons and set the animator flag, so a failed spawn must
    // be undone as well.
    KillWindKick();
    return;
  }
  SpellLevel(level, player, *wks);
}

WindKickSpell* WindSpell::SummonWindKick(Transform& player) {
  _player = &player;
  PlayerTPS* p = player.gameObject().GetComponent<PlayerTPS>();
  onGoingAction = true;
  SetFightButtons(false);
  if (Animator* a = p ? p->animator() : nullptr) a->SetBool("WindKick", true);
  ElementManager* em = p ? p->elementManager.Get() : nullptr;
  Transform* hips = em && em->hips ? em->hips.Get() : &player;
  GameObject* copy = spells::SpawnSpell("KickWind", player.position(), player.rotation(), hips, kKickSize);
  WindKickSpell* wks = copy ? copy->GetComponent<WindKickSpell>() : nullptr;
  if (copy && !wks) {
    Log::Warning("WindSpell: the KickWind template has no WindKickSpell");
    world().Destroy(copy);
  }
  if (wks) {
    spells::PlayLoop("WindKick", kLoopVolume, Random::Range(kLoopMinPitch, kLoopMaxPitch), wks->transform(),
                     kLoopDistance, std::to_string(wks->GetInstanceID()));
    wks->transform().SetLocalEulerAngles({-90.f, 0.f, 0.f});
    wks->transform().SetLocalPosition(Vec3::zero);
    wks->_player = &player;
    kick = wks;
  }
  // Runs even when the spawn failed, so the charge is spent either way.
  if (em) em->ResetElement();
  return wks;
}

// Level 2, for example, gives run speed 35, damage 0.3, scale 4 and no tornado for 6 s. Levels 0
// and 1 have scale 0, which skips the scale call.
void WindSpell::SpellLevel(int level, Transform& player, WindKickSpell& wks) {
  const WindLevel* l = Level(level);
  if (!l) return;
  PlayerTPS* p = player.gameObject().GetComponent<PlayerTPS>();
  if (PlayerControllerTPS* c = p ? p->controller.Get() : nullptr) c->baseMoveSpeed = l->runSpeed;
  wks.baseDamage = l->damage;
  if (l->kickScale > 0.f) wks.transform().SetLocalScale(Vector3(l->kickScale));
  if (l->tornado) wks.ActivateTornado();
  if (l->cardinal) wks.CardinalTornado();
  InvokeCallback(l->duration, [this] { KillWindKick(); });
}

void WindSpell::Release(PlayerTPS* p) {
  if (Animator* a = p ? p->animator() : nullptr) a->SetBool("WindKick", false);
  if (PlayerControllerTPS* c = p ? p->controller.Get() : nullptr) {
    // The base speed goes back before the talent is applied; in the other order this assignment
    // could overwrite the talent's speed.
    c->baseMoveSpeed = kEndRunSpeed;
    c->InitSpeedTalent();  // a bought speed survives the kick
  }
  SetFightButtons(true);
}

void WindSpell::KillWindKick() {
  Transform* t = _player.Get();
  // Cleared before Destroy, so OnDestroyNotQuitting returns at once instead of releasing the
  // player a second time.
  onGoingAction = false;
  Release(t ? t->gameObject().GetComponent<PlayerTPS>() : nullptr);
  if (WindKickSpell* wks = kick.Get()) {
    wks->KillTornado();
    world().Destroy(&wks->gameObject());
  }
  kick = {};
  world().Destroy(&gameObject());
}

// Repeats the clean-up of KillWindKick but does not destroy its own object, which is already on
// its way out.
void WindSpell::OnDestroyNotQuitting() {
  if (!onGoingAction) return;
  onGoingAction = false;
  Transform* t = _player.Get();
  Release(t ? t->gameObject().GetComponent<PlayerTPS>() : nullptr);
  if (WindKickSpell* wks = kick.Get()) {
    wks->KillTornado();
    world().Destroy(&wks->gameObject());
  }
}

}  // namespace fs
