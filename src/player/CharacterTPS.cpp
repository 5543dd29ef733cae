/*
 * Turns animation events into actions on the player's body. Awake finds the animator and binds
 * handlers by event name, so the names in the clips must match the strings here. Both feet share
 * FootPrint, which checks the zone, then the template and the point, and then leaves a copy that
 * is removed after a fixed time. Kick and NextMap drive the animator, and NextMap also changes the
 * game state.
 */
#include "player/CharacterTPS.h"

#include "combat/WeaponManager.h"
#include "core/Game.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

namespace {
constexpr const char* kFootPrintZone = "IceLands";  // the only zone whose ground keeps prints
// With two clips blended at 0.7 and 0.3, only the event of the first leaves a print. The bound is
// inclusive, so an even blend still prints.
constexpr float kDominantWeight = 0.5f;
}  // namespace

FS_COMPONENT(CharacterTPS) {
  type.Base<OVBehaviour>()
      .Field("usingPower", &CharacterTPS::usingPower)
      .Field("rightHandPos", &CharacterTPS::rightHandPos)
      .Field("leftHandPos", &CharacterTPS::leftHandPos)
      .Field("leftFeetPos", &CharacterTPS::leftFeetPos)
      .Field("rightFeetPos", &CharacterTPS::rightFeetPos)
      .Field("spine", &CharacterTPS::spine)
      .Field("hips", &CharacterTPS::hips)
      .Field("_leftFootPrintGO", &CharacterTPS::_leftFootPrintGO)
      .Field("_rightFootPrintGO", &CharacterTPS::_rightFootPrintGO)
      .Field("_leftFootPrintPos", &CharacterTPS::_leftFootPrintPos)
      .Field("_rightFootPrintPos", &CharacterTPS::_rightFootPrintPos)
      .Field("weaponManager", &CharacterTPS::weaponManager)
      .Operation("ClearHands", &CharacterTPS::ClearHands)
      .Operation("Kick", &CharacterTPS::Kick)
      .Operation("NextMap", &CharacterTPS::NextMap);
}

void CharacterTPS::Awake() {
  OVBehaviour::Awake();
  animator = gameObject().GetComponentInChildren<Animator>(true);
  // In a blend every clip passes its footfalls: only the dominant one prints, as with the sounds.
  AnimationEvents::On(*this, "FootPrintLeft", [this](const AnimationEvent& e) {
    if (e.weight >= kDominantWeight) FootPrintLeft();
  });
  AnimationEvents::On(*this, "FootPrintRight", [this](const AnimationEvent& e) {
    if (e.weight >= kDominantWeight) FootPrintRight();
  });
  AnimationEvents::On(*this, "Kick", [this](const AnimationEvent&) { Kick(); });
  AnimationEvents::On(*this, "NextMap", [this](const AnimationEvent&) { NextMap(); });
}

void CharacterTPS::ClearHands() {
  // Only the children of the four points are destroyed; the points stay and can hold something
  // new. Unset points are skipped.
  for (Ref<Transform>* point : {&rightHandPos, &leftHandPos, &leftFeetPos, &rightFeetPos})
    if (Transform* t = point->Get()) world().DestroyChildren(*t);
}

void CharacterTPS::FootPrintLeft() { FootPrint(_leftFootPrintGO, _leftFootPrintPos.Get(), "left"); }
void CharacterTPS::FootPrintRight() { FootPrint(_rightFootPrintGO, _rightFootPrintPos.Get(), "right"); }

void CharacterTPS::FootPrint(const TemplateRef<GameObject>& print, Transform* at, const char* side) {
  Game* g = game();
  // Checked before the template and point, so a body without footprints set up gives no warning
  // outside the zone.
  if (!g || g->currentZone != kFootPrintZone) return;
  GameObject* original = print.Get();
  if (!original || !at) {
    // Said once: the walk cycle asks for a print at every step.
    if (!_warnedFootPrint)
      Log::Warning(name() + ": CharacterTPS has no " + side + " footprint " + (original ? "point" : "template") +
                   "; no footprints are left");
    // One flag serves both feet: after the first warning, a gap on the other side is not reported.
    _warnedFootPrint = true;
    return;
  }
  // The copy is placed at the foot but parented to the game's trash object, not to the foot, so it
  // does not move along with the walking body.
  GameObject* copy = world().Instantiate(*original, at->position(), at->rotation(), g->trash.Get());
  if (copy) world().Destroy(copy, kFootPrintSeconds);
}

void CharacterTPS::Kick() {
  if (Animator* a = animator.Get()) a->SetTrigger("Kick");
}

void CharacterTPS::NextMap() {
  if (Animator* a = animator.Get()) a->Rebind();
  // The state change happens even when there is no animator to rebind.
  if (Game* g = game()) g->SetState(States::Home);
}

}  // namespace fs
