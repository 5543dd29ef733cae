/*
 * Turns a charged element into a spell in two steps joined by the animator. LaunchSpell sets the
 * element's cast trigger, and the "ThrowSpell" animation event later runs ThrowSpell, which
 * creates the spell, hands it the player's transform and resets the element. Wind skips the second
 * step and is created in LaunchSpell. Both steps look up the player and its ElementManager afresh
 * and do nothing when either is absent.
 */
#include "elements/SpellManager.h"

#include "core/ResourcesManager.h"
#include "elements/ElementManager.h"
#include "elements/FireBallSpell.h"
#include "elements/FrostSpell.h"
#include "elements/Spell.h"
#include "elements/SpellServices.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"

namespace fs {

FS_COMPONENT(SpellManager) {
  type.Base<OVBehaviour>()
      .Operation("LaunchSpell", &SpellManager::LaunchSpell)
      .Operation("ThrowSpell", &SpellManager::ThrowSpell);
}

void SpellManager::Awake() {
  OVBehaviour::Awake();
  AnimationEvents::On(*this, "ThrowSpell", [this](const AnimationEvent&) { ThrowSpell(); });
}

PlayerTPS* SpellManager::Owner() const {
  // The player above this object comes first; the registered player is only the fallback.
  PlayerTPS* p = gameObject().GetComponentInParent<PlayerTPS>(true);
  return p ? p : player<PlayerTPS>();
}

ElementManager* SpellManager::Elements() const {
  PlayerTPS* p = Owner();
  return p ? p->elementManager.Get() : nullptr;
}

GameObject* SpellManager::Create(const char* name, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent, float size) {
  ResourcesManager* r = resourcesManager();
  return r ? r->InstantiateSpell(name, position, rotation, parent, size) : nullptr;
}

void SpellManager::LaunchSpell() {
  PlayerTPS* p = Owner();
  ElementManager* em = Elements();
  if (!p || !em) return;
  // Movement is given back before the element is looked up, so the player can move again even if
  // no element is found.
  if (PlayerControllerTPS* c = p->controller.Get()) c->canMove = true;
  const ElementInfo* e = FindElement(em->currentElementType);
  if (!e) return;
  if (e->type == ElementType::wind) {
    // Wind needs no animation; its own spell discharges the player.
    Transform& t = p->transform();
    // Wind hangs on the hips, or on the player's own transform when none are set, so it moves with
    // the player; the other spells go under the trash container.
    Transform* parent = em->hips ? em->hips.Get() : &t;
    if (GameObject* spell = Create(e->spell, t.position(), t.rotation(), parent, kWindSize))
      if (Spell* s = spell->GetComponent<Spell>()) s->SetUpAndLaunch(t);
    return;
  }
  if (Animator* a = p->animator()) a->SetTrigger(e->castTrigger);
}

void SpellManager::ThrowSpell() {
  PlayerTPS* p = Owner();
  ElementManager* em = Elements();
  if (!p || !em) return;
  Transform& t = p->transform();
  // The element is read again at the release frame and not remembered from LaunchSpell, so a
  // change during the animation decides what is cast.
  switch (em->currentElementType) {
    case ElementType::fire: {
      spells::CamShake(3.f, 3.f, 0.1f);
      // For an unrotated player at the origin, with z forward and y up, the ball starts at (0, 2,
      // 5).
      const Vector3 at = t.position() + t.forward() * kFireAhead + t.up() * kSpellHeight;
      if (GameObject* spell = Create("FireBall", at, t.rotation(), spells::Trash(), 1.f))
        if (FireBallSpell* s = spell->GetComponent<FireBallSpell>()) s->SetUpAndLaunch(t);
      break;
    }
    case ElementType::frost:
      if (GameObject* spell = Create("FrostSpell", t.position(), t.rotation(), spells::Trash(), 1.f))
        if (FrostSpell* s = spell->GetComponent<FrostSpell>()) s->SetUpAndLaunch(t);
      break;
    case ElementType::water:
      if (GameObject* spell =
              Create("WaterSpell", t.position() + t.up() * kSpellHeight, t.rotation(), spells::Trash(), 1.f))
        if (Spell* s = spell->GetComponent<Spell>()) s->SetUpAndLaunch(t);
      break;
    case ElementType::thunder:
      if (GameObject* spell = Create("ThunderSpell", t.position(), t.rotation(), spells::Trash(), 1.f))
        if (Spell* s = spell->GetComponent<Spell>()) s->SetUpAndLaunch(t);
      break;
    // Nothing is created for these two, but the reset below still runs.
    case ElementType::wind:
    case ElementType::none: break;
  }
  // Comes after the switch, which needs the current element. It runs even when Create returned
  // null, so a failed cast still uses up the charge.
  em->ResetElement();
}

}  // namespace fs
