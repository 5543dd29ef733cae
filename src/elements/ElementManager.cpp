/*
 * Turns hand signs into a charged element. AddJutsu gathers signs into currentSkillID, and the
 * third makes UseSkill look the string up in the element table. A match that is unlocked goes
 * through Charge, which sets currentElementType and spawns the aura; anything else ends in
 * FailureFeedback. Either way ButtonManagerTPS is then told the current element. ResetElement
 * leads back to none and also clears the aura and the dash counter.
 */
#include "elements/ElementManager.h"

#include "core/DataManager.h"
#include "elements/SpellServices.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/ButtonManagerTPS.h"
#include "player/PlayerControllerTPS.h"
#include "presentation/VfxManager.h"

namespace fs {

FS_COMPONENT(ElementManager) {
  type.Base<OVBehaviour>()
      .Field("hips", &ElementManager::hips)
      .Field("buttonsParent", &ElementManager::buttonsParent)
      .Field("dashText", &ElementManager::dashText)
      .Operation("ResetElement", &ElementManager::ResetElement);
}

void ElementManager::Start() {
  availableElements.push_back(ElementType::fire);
  ResetDashThunder();
}

// The order of the tests matters: none has no row and is refused, fire passes before any saved
// data is read, and the others are refused while there is no DataManager.
bool ElementManager::IsUnlocked(ElementType type) {
  const ElementInfo* e = FindElement(type);
  if (!e) return false;
  if (e->alwaysAvailable) return true;
  DataManager* d = dataManager();
  return d && d->GetElementUnlock(e->name);
}

// ---- signs

void ElementManager::AddJutsu(const std::string& pointID) {
  // A sign repeated straight after itself is dropped, so 1, 1, 2, 3 still gives "123"; 1, 2, 1 is
  // kept as "121" and fails the lookup.
  if (pointID == _previousID) return;
  SetCanMove();
  currentSkillID += pointID;
  _previousID = pointID;
  if (currentSkillID.size() < 3) return;  // no time limit: fewer signs wait for more
  UseSkill();
  if (ButtonManagerTPS* b = ButtonManagerTPS::Instance.Get()) b->JutsuEnable();
  currentSkillID.clear();
}

void ElementManager::UseSkill() {
  ResetDashThunder();
  const ElementInfo* e = FindElementBySequence(currentSkillID);
  if (e && IsUnlocked(e->type)) {
    Charge(*e);
    if (e->type == ElementType::thunder) RefreshTextThunder();
  } else {
    // A locked frost gets the same answer as the other locked elements: the player learns the
    // sequence is known but not yet theirs, instead of seeing nothing happen.
    FailureFeedback();
  }
  // Forgetting the last sign lets the next sequence begin with it: after "123", a new "321" would
  // otherwise lose its 3.
  _previousID.clear();
  SetCanMove();
  if (ButtonManagerTPS* b = ButtonManagerTPS::Instance.Get()) b->ElementToUi(currentElementType);
}

void ElementManager::Charge(const ElementInfo& element) {
  currentElementType = element.type;
  InstantiateAura(element.aura, element.auraSize, element.auraHeight);
}

void ElementManager::FailureFeedback() {
  spells::CamShake(5.f, 5.f, 0.1f);
  spells::PlaySpellSound("NoSpell", 0.8f, 1.2f);
  spells::Effect("Poof", transform().position() + Vec3::up * kPoofHeight, Math::Identity(), kPoofSize);
  auto punch = [](Transform* t) {
    if (t) Tweens::PunchScale(t, Vector3(kPunch), kPunchSeconds, kPunchVibrato, 1.f);
  };
  if (Transform* parent = buttonsParent.Get()) {
    for (Transform* child : parent->children()) punch(child);
  } else if (ButtonManagerTPS* b = ButtonManagerTPS::Instance.Get()) {
    // Without a designer parent the punch goes to the three sign buttons themselves.
    for (const Ref<Button>* hand : {&b->bHand1, &b->bHand2, &b->bHand3})
      if (Button* button = hand->Get()) punch(&button->transform());
  }
}

// ---- charge

void ElementManager::InstantiateAura(const std::string& aura, float scale, float yPos) {
  // The old aura goes first, so currentAura tracks a single one and stays empty if the spawn
  // fails.
  DestroyAura();
  if (VfxManager* v = spells::Vfx()) {
    Transform* parent = hips ? hips.Get() : &transform();
    if (GameObject* a =
            v->GetNPlayVfxCustomParent(aura, transform().position(), transform().rotation(), parent, scale)) {
      // Local to the parent, this pose replaces the world pose given at the spawn; fire ends at
      // local y -2.5.
      a->transform().SetLocalRotation(Math::Euler(-90.f, 0.f, 0.f));
      a->transform().SetLocalPosition(Vector3(0.f, yPos, 0.f));
      currentAura = a;
    }
  }
  spells::PlaySpellSoundAt("SignComplete", 1.f);
  // The name is captured by copy: Charge passes a C string, so the std::string behind the
  // reference is a temporary, gone when the sound plays.
  InvokeCallback(kAuraSoundDelay, [aura] { spells::PlaySpellSoundAt(aura, 1.f); });
}

void ElementManager::ResetElement() {
  currentElementType = ElementType::none;
  if (ButtonManagerTPS* b = ButtonManagerTPS::Instance.Get()) b->ElementToUi(currentElementType);
  SetCanMove();
  ResetDashThunder();
  DestroyAura();
}

void ElementManager::DestroyAura() {
  if (GameObject* a = currentAura.Get()) world().Destroy(a);
  currentAura = {};
}

void ElementManager::RefreshTextThunder() {
  if (Text* t = dashText.Get()) {
    t->gameObject().SetActive(true);
    // Two dashes used give 5 - 2 = "3"; right after a charge UseSkill has zeroed nbrDash, so it
    // reads "5".
    t->SetText(std::to_string(kThunderDashes - nbrDash));
  }
}

void ElementManager::ResetDashThunder() {
  nbrDash = 0;
  if (Text* t = dashText.Get()) {
    t->SetText(std::to_string(kThunderDashes));
    t->gameObject().SetActive(false);
  }
}

void ElementManager::SetCanMove() {
  if (PlayerControllerTPS* c = gameObject().GetComponent<PlayerControllerTPS>()) c->canMove = true;
}

}  // namespace fs
