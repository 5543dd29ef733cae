#pragma once
// WeaponSlot: one weapon of the inventory's weapons tab (or the bare hands). It shows the weapon's
// stored level as lit stars (level + 1 of five), a black icon while the weapon was never crafted, and
// the "equipped" banner on the weapon the player holds ("PLAYERWEAPON").
#include <string>
#include <vector>

#include "core/OVBehaviour.h"

namespace fs {

class Button;
class Image;
class Text;
class WeaponsMenu;

class WeaponSlot : public OVBehaviour {
 public:
  // ---- designer fields
  bool isFist = false;  // the bare-hands slot: always owned, no stars
  std::string weaponName;
  std::vector<Ref<Image>> stars;  // five stars, lit ones gold
  Ref<GameObject> starsHolder;
  std::string displayName;
  Ref<Text> tDisplayName;
  Ref<Image> iHighlight;
  Ref<Image> icon;
  Ref<Button> bSlot;
  Ref<GameObject> equipedBanner;

  // ---- state
  Ref<WeaponsMenu> _menu;  // set by the menu when it gathers its slots

  void Awake() override;  // wires the slot's button

  void SetUpSlot();    // stars, icon colour and banner from the store
  bool Owned() const;  // the bare hands, or crafted at least once
  bool Equipped() const;
  void HighLight();
  void StopHighlight();
};

}  // namespace fs
