#pragma once
// WeaponsMenu: the inventory's weapons tab. Choosing a slot selects it; the equip button shows for the
// bare hands or an owned weapon ("Equipped" and not usable on the held one, else "Equip!"), and
// equipping places the weapon in the player's hands and stores it ("PLAYERWEAPON").
#include <vector>

#include "core/OVBehaviour.h"

namespace fs {

class Button;
class Text;
class WeaponSlot;

class WeaponsMenu : public OVBehaviour {
 public:
  // ---- designer fields
  std::vector<Ref<WeaponSlot>> weaponsSlots;  // every slot below the tab when left empty
  Ref<Button> bEquip;
  Ref<Text> tEquip;

  // ---- state
  Ref<WeaponSlot> currentlySlected;

  void Awake() override;
  void OnEnable() override;  // slots set up, nothing selected, equip hidden

  void Select(WeaponSlot* slot);  // a slot's click
  void Equip();                   // the selected weapon into the hands
  void SetUpSlots();
  // Equips `weaponName` on the player (and stores it); without a player only stores it.
  static void EquipWeapon(const std::string& weaponName);

 private:
  void Gather();
  void StopAllHighlights();
};

}  // namespace fs
