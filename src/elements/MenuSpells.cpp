/*
 * Ties the player's canMove flag to this component being enabled, and refreshes the listed slots
 * at each opening so that newly unlocked elements show.
 */
#include "elements/MenuSpells.h"

#include "elements/SpellUnlockSlot.h"
#include "platform/resources/Registry.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"

namespace fs {

FS_COMPONENT(MenuSpells) { type.Base<OVBehaviour>().Field("spellUnlockSlots", &MenuSpells::spellUnlockSlots); }

namespace {
void SetCanMove(bool can) {
  PlayerTPS* p = OVBehaviour::player<PlayerTPS>();
  // Without a player or a controller the flag is left alone, so opening and closing still work.
  if (PlayerControllerTPS* c = p ? p->controller.Get() : nullptr) c->canMove = can;
}
}  // namespace

void MenuSpells::OnEnable() {
  SetCanMove(false);
  for (const Ref<SpellUnlockSlot>& r : spellUnlockSlots)
    if (SpellUnlockSlot* s = r.Get()) s->Refresh();
}

void MenuSpells::OnDisable() { SetCanMove(true); }

}  // namespace fs
