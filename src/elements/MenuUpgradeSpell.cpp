/*
 * Runs the spell upgrade screen: whether its panel is up and which slots it shows. Start hooks
 * Hide to the close button and Show to the "SpellMaker" action. Show raises the panel, then
 * RefreshAllSlots walks the SpellSlots below this object; a slot that has sold an upgrade calls
 * the same walk, since its payment changes what the other slots can afford.
 */
#include "elements/MenuUpgradeSpell.h"

#include "core/Game.h"
#include "elements/SpellSlot.h"
#include "platform/publisher/OVManager.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "presentation/SoundManager.h"
#include "quests/Conversation.h"
#include "quests/People.h"

namespace fs {

FS_COMPONENT(MenuUpgradeSpell) {
  type.Base<OVBehaviour>()
      .Field("getSpell", &MenuUpgradeSpell::getSpell)
      .Field("bClose", &MenuUpgradeSpell::bClose)
      .Field("screen", &MenuUpgradeSpell::screen)
      .Operation("Show", &MenuUpgradeSpell::Show)
      .Operation("Hide", &MenuUpgradeSpell::Hide);
}

void MenuUpgradeSpell::Awake() {
  OVBehaviour::Awake();
  Instance = this;
}

void MenuUpgradeSpell::Start() {
  if (Button* b = bClose.Get())
    b->onClick.AddListener(this, [this] {
      if (OVManager* ov = ovManager())
        if (SoundManager* s = ov->soundManager.Get()) s->PlayOneAudioSource("UI", "ButtonBack", 1.f, 1.f);
      Hide();
    });
  // The spell maker's "yes" opens the screen.
  CharacterActions::Register("SpellMaker", [this](People&) { Show(); });
}

// The registered action captures `this`, so it has to go before the object does.
void MenuUpgradeSpell::OnDestroy() { CharacterActions::Unregister("SpellMaker"); }

bool MenuUpgradeSpell::shown() const {
  const GameObject* s = screen.Get();
  return s && s->activeSelf();
}

void MenuUpgradeSpell::Show() {
  GameObject* s = screen.Get();
  if (!s) return;
  // Activated before the refresh because RefreshAllSlots skips slots that are not active in the
  // hierarchy.
  s->SetActive(true);
  RefreshAllSlots();
}

void MenuUpgradeSpell::Hide() {
  if (GameObject* s = screen.Get()) s->SetActive(false);
}

void MenuUpgradeSpell::RefreshAllSlots() {
  // Slots of elements unlocked since the last opening appear; each shown slot is refreshed.
  for (SpellSlot* slot : gameObject().GetComponentsInChildren<SpellSlot>(true)) {
    const bool available = slot->Available();
    if (slot->gameObject().activeSelf() != available) slot->gameObject().SetActive(available);
    // A slot switched on above may still sit under an inactive parent, so its own flag is not
    // enough.
    if (available && slot->gameObject().activeInHierarchy()) slot->RefreshSlotVisual();
  }
}

}  // namespace fs
