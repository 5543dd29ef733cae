#pragma once
// MenuItems: the weapon maker's item menu. One row per craftable weapon; a row shows its cost, stars
// and stats with a turning preview; the craft, upgrade and equip actions pay all or nothing.
// Open() shows it (the weapon maker's conversation calls it; until then a developer key does).
#include <vector>

#include "core/OVBehaviour.h"

namespace fs {

class Button;
class CraftableItem;
class Graphic;
class ItemPreviewArea;
class ItemSlot;
class Slider;
class Text;
class Transform;

class MenuItems : public OVBehaviour {
 public:
  static constexpr float MAX_ATTACK = 4.f, MAX_RANGE = 5.f, MAX_CRITICAL = 100.f;
  static constexpr float kSliderSeconds = 0.25f;

  // ---- designer fields
  Ref<Button> bClose, bCraft, bUpgrade, bEquip;
  Ref<Text> tTitle, tdescription, tEquip, tUpgrade, cristalPrice;
  Ref<ItemPreviewArea> itemPreviewArea;
  Ref<Graphic> iPreview;
  std::vector<Ref<CraftableItem>> allCraftableItems;  // every entry below when left empty
  Ref<GameObject> requirementLine;                    // the cost-line template
  Ref<Transform> requirementHolder;
  Ref<Slider> damageSlider, rangeSlider, criticalSlider;

  // ---- state
  Ref<CraftableItem> currentCraftableItem;

  void Awake() override;
  void OnEnable() override;

  void Open();   // shows the menu
  void Close();  // "ButtonBack", the player may move again, hidden

  // ---- rows and buttons
  void Select(ItemSlot* row);
  void ReloadAll();
  void SetUpButtonForItem(CraftableItem* item);
  void SetUpUpgradeButton(CraftableItem* item);
  void SetUpEquipButton(bool equipped);
  void SetPreviewImage(bool owned);
  void SetStats(const std::string& weaponName);
  static void SetSliderValue(Slider* slider, float value);
  void StopAllHighLights();
  void HideAllButtons();
  void UpgradeAndCraftSounds();

  // ---- actions
  void Craft();
  void Upgrade();
  void Equip();

 private:
  void Gather();
  void ShowCost(CraftableItem* item);  // the menu's own cost lines for the selected entry
};

}  // namespace fs
