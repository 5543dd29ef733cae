#pragma once
// SpellSlot: one element's row on the spell maker's screen: its level as 0 to 5 lit stars, the icon and
// name of its next upgrade, what that upgrade costs (one row per line, with what the player holds) and
// the upgrade button.
// - The level is read from the stored key `spellSO.prefsName`; a negative stored level reads as 0.
//   Entry L of `spellSO.spellsInfos` describes the upgrade from L to L + 1. At level 5 the slot shows
//   entry 4, five stars, no cost and no button; a table shorter than needed shows its last entry and
//   offers no upgrade.
// - The button can be pressed only while the whole cost can be paid (lines naming one material twice
//   count together). An upgrade pays all or nothing, and the payment and the new level are stored in
//   one transaction; a refused payment changes nothing.
// - The slot shows only while its element is available (fire always).
#include <vector>

#include "core/OVBehaviour.h"
#include "progression/CollectableItems.h"

namespace fs {

class Button;
class Image;
class MenuUpgradeSpell;
class SpellUpgradeSO;
class Text;

class SpellSlot : public OVBehaviour {
 public:
  static constexpr int kMaxLevel = 5;

  // ---- designer fields
  Ref<Image> imgSpell;
  Ref<Text> nameSpell;
  Ref<Transform> starHolder;         // 5 children, each with its lit star as first child
  Ref<Transform> requirementHolder;  // parent of the cost rows
  Ref<Button> bUpgrade;
  Ref<SpellUpgradeSO> spellSO;

  // ---- state
  int levelSpell = 0;
  RequirementList requieredMaterials;  // the next upgrade's cost
  bool _canUpgrade = false;            // a next upgrade exists
  bool _bound = false;

  // ---- life cycle
  void Start() override;     // refresh, bind the button, show only if available
  void OnEnable() override;  // every later activation refreshes

  // ---- operations
  void RefreshSlotVisual();
  void UpgradeSpell();
  void GetUpgradeRequiredMaterials(const std::vector<struct SpellMaterial>& items);
  void FillRequierementMaterials();
  bool CanUpgrade() const;  // every row can be paid, and the summed cost too
  bool Available() const;   // its element is unlocked, or is fire

 private:
  MenuUpgradeSpell* Menu() const;
  void LightStars(int lit);
  void ClearRows();
};

}  // namespace fs
