/*
 * Manages the choice and equipping of weapons on one tab. OnEnable gathers the slots and resets
 * the view, a slot's click arrives in Select, and Equip acts on the slot remembered there.
 * currentlySlected is the link between the two, so Equip does nothing until a slot has been
 * selected.
 */
#include "progression/WeaponsMenu.h"

#include "combat/WeaponManager.h"
#include "core/DataManager.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerTPS.h"
#include "progression/ScreenKit.h"
#include "progression/WeaponSlot.h"

namespace fs {

FS_COMPONENT(WeaponsMenu) {
  type.Base<OVBehaviour>()
      .Field("weaponsSlots", &WeaponsMenu::weaponsSlots)
      .Field("bEquip", &WeaponsMenu::bEquip)
      .Field("tEquip", &WeaponsMenu::tEquip)
      .Operation("Equip", &WeaponsMenu::Equip);
}

void WeaponsMenu::Awake() {
  OVBehaviour::Awake();
  if (Button* b = bEquip.Get()) b->onClick.AddListener(this, [this] { Equip(); });
}

void WeaponsMenu::Gather() {
  // Dead references go first, since the loop at the end dereferences each slot without a check.
  // Slots assigned by the designer are kept, and the children are searched just when none remain.
  std::erase_if(weaponsSlots, [](const Ref<WeaponSlot>& s) { return !s; });
  if (weaponsSlots.empty())
    for (WeaponSlot* s : gameObject().GetComponentsInChildren<WeaponSlot>(true)) weaponsSlots.emplace_back(s);
  for (const Ref<WeaponSlot>& s : weaponsSlots) s->_menu = Ref<WeaponsMenu>(this);
}

void WeaponsMenu::StopAllHighlights() {
  for (const Ref<WeaponSlot>& s : weaponsSlots)
    if (s) s->StopHighlight();
}

void WeaponsMenu::SetUpSlots() {
  for (const Ref<WeaponSlot>& s : weaponsSlots)
    if (s) s->SetUpSlot();
}

void WeaponsMenu::OnEnable() {
  Gather();
  StopAllHighlights();
  SetUpSlots();
  // Each opening starts without a selection, and so without the equip button.
  currentlySlected = nullptr;
  ScreenKit::Show(bEquip.Get(), false);
}

void WeaponsMenu::Select(WeaponSlot* slot) {
  if (!slot) return;
  StopAllHighlights();
  slot->HighLight();
  ScreenKit::Sound("UI", "Click2");
  currentlySlected = Ref<WeaponSlot>(slot);
  const bool owned = slot->Owned();
  // Selecting a weapon that is not owned still highlights it, but hides the button, so its text
  // and state need no update.
  ScreenKit::Show(bEquip.Get(), owned);
  if (!owned) return;
  const bool equipped = slot->Equipped();
  ScreenKit::SetText(tEquip.Get(), equipped ? "Equipped" : "Equip!");
  ScreenKit::SetInteractable(bEquip.Get(), !equipped);
}

// With a player present, the WeaponManager makes the change, even if it sits on an inactive child.
// Otherwise the name goes straight into the store, so the choice is still recorded.
void WeaponsMenu::EquipWeapon(const std::string& weaponName) {
  PlayerTPS* p = player<PlayerTPS>();
  if (WeaponManager* w = p ? p->gameObject().GetComponentInChildren<WeaponManager>(true) : nullptr) {
    w->SetWeapon(weaponName);
    return;
  }
  if (DataManager* data = dataManager()) data->SetEquipedWeapon(weaponName);
}

void WeaponsMenu::Equip() {
  WeaponSlot* slot = currentlySlected.Get();
  // Ownership is tested again because Equip is also registered as an operation and can be called
  // without the button.
  if (!slot || !slot->Owned()) return;
  EquipWeapon(slot->weaponName);
  // Repainting all the slots moves the banner from the old weapon to the new one.
  SetUpSlots();
  ScreenKit::Sound("UI", "ChangeWeapon");
  ScreenKit::SetText(tEquip.Get(), "Equipped");
  ScreenKit::SetInteractable(bEquip.Get(), false);
}

}  // namespace fs
