/*
 * Drives a menu in which one weapon entry at a time is selected and then crafted, upgraded or
 * equipped. Awake() ties the rows to this menu and the buttons to the actions; Select() stores the
 * chosen entry in currentCraftableItem, and the three actions work on that entry. Crafting and
 * upgrading are decided by the entry itself, which answers whether it went through; only then does
 * the menu read the entry again and redraw rows, buttons, cost lines and sliders.
 */
#include "progression/MenuItems.h"

#include "combat/WeaponUpgradeManager.h"
#include "platform/render/Camera.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTweens.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "progression/CollectableManager.h"
#include "progression/CraftableItem.h"
#include "progression/ItemPreviewArea.h"
#include "progression/ItemSlot.h"
#include "progression/RequirementSlot.h"
#include "progression/ScreenKit.h"
#include "progression/WeaponsMenu.h"

namespace fs {

// The designer fields are registered here; currentCraftableItem is left out because Select() sets
// it at run time.
FS_COMPONENT(MenuItems) {
  type.Base<OVBehaviour>()
      .Field("bClose", &MenuItems::bClose)
      .Field("bCraft", &MenuItems::bCraft)
      .Field("bUpgrade", &MenuItems::bUpgrade)
      .Field("bEquip", &MenuItems::bEquip)
      .Field("tTitle", &MenuItems::tTitle)
      .Field("tdescription", &MenuItems::tdescription)
      .Field("tEquip", &MenuItems::tEquip)
      .Field("tUpgrade", &MenuItems::tUpgrade)
      .Field("cristalPrice", &MenuItems::cristalPrice)
      .Field("itemPreviewArea", &MenuItems::itemPreviewArea)
      .Field("iPreview", &MenuItems::iPreview)
      .Field("allCraftableItems", &MenuItems::allCraftableItems)
      .Field("requirementLine", &MenuItems::requirementLine)
      .Field("requirementHolder", &MenuItems::requirementHolder)
      .Field("damageSlider", &MenuItems::damageSlider)
      .Field("rangeSlider", &MenuItems::rangeSlider)
      .Field("criticalSlider", &MenuItems::criticalSlider)
      .Operation("Open", &MenuItems::Open)
      .Operation("Close", &MenuItems::Close);
}

void MenuItems::Awake() {
  OVBehaviour::Awake();
  // The rows need their link to this menu before one of them can be selected, and HideAllButtons()
  // keeps the actions out of reach until then.
  Gather();
  HideAllButtons();
  if (Button* b = bCraft.Get()) b->onClick.AddListener(this, [this] { Craft(); });
  if (Button* b = bUpgrade.Get()) b->onClick.AddListener(this, [this] { Upgrade(); });
  if (Button* b = bEquip.Get()) b->onClick.AddListener(this, [this] { Equip(); });
  if (Button* b = bClose.Get()) b->onClick.AddListener(this, [this] { Close(); });
}

void MenuItems::Gather() {
  // Unset entries go first, so a list holding nothing else counts as empty and is filled from the
  // children below.
  std::erase_if(allCraftableItems, [](const Ref<CraftableItem>& c) { return !c; });
  if (allCraftableItems.empty())
    for (CraftableItem* c : gameObject().GetComponentsInChildren<CraftableItem>(true))
      allCraftableItems.emplace_back(c);
  for (const Ref<CraftableItem>& c : allCraftableItems) {
    ItemSlot* row = c->itemSlot.Get();
    // An entry without an assigned row falls back to an ItemSlot on its own object. With neither,
    // it stays in the list and is still reloaded, but has no row to highlight.
    if (!row) row = c->gameObject().GetComponent<ItemSlot>();
    if (!row) continue;
    c->itemSlot = Ref<ItemSlot>(row);
    row->_menu = Ref<MenuItems>(this);
  }
}

// Showing the menu again starts without highlight or buttons, though currentCraftableItem keeps
// its value; a new Select() brings the buttons back.
void MenuItems::OnEnable() {
  if (!allCraftableItems.empty()) StopAllHighLights();
  HideAllButtons();
}

void MenuItems::Open() { gameObject().SetActive(true); }

void MenuItems::Close() {
  ScreenKit::Sound("UI", "ButtonBack");
  if (PlayerTPS* p = player<PlayerTPS>())
    if (PlayerControllerTPS* c = p->controller.Get()) c->canMove = true;
  gameObject().SetActive(false);
}

void MenuItems::StopAllHighLights() {
  for (const Ref<CraftableItem>& c : allCraftableItems)
    if (ItemSlot* row = c ? c->itemSlot.Get() : nullptr) row->StopHighlight();
}

void MenuItems::HideAllButtons() {
  ScreenKit::Show(bCraft.Get(), false);
  ScreenKit::Show(bUpgrade.Get(), false);
  ScreenKit::Show(bEquip.Get(), false);
}

// Rebuilds the cost lines from nothing. The old lines are cleared before the item is checked, so a
// null item leaves an empty list.
void MenuItems::ShowCost(CraftableItem* item) {
  Transform* holder = requirementHolder.Get();
  if (!holder) return;
  // Counting down keeps the remaining indices valid even if a child leaves the holder as soon as
  // it is destroyed.
  for (int i = holder->childCount() - 1; i >= 0; --i) world().Destroy(&holder->GetChild(i)->gameObject());
  const GameObject* line = requirementLine.Get();
  if (!line || !item) return;
  for (const RequieredMaterials& cost : item->NextCost())
    if (GameObject* copy = world().Instantiate(*line, holder)) {
      // The template may be kept inactive in the scene, so each copy is switched on explicitly.
      copy->SetActive(true);
      if (RequirementSlot* r = copy->GetComponent<RequirementSlot>()) r->SetUpRequirementSlot(cost);
    }
}

// A null row, or one without an entry, is ignored and the earlier selection stays. Otherwise the
// other highlights stop before this row's starts, which keeps a single row lit.
void MenuItems::Select(ItemSlot* row) {
  CraftableItem* item = row ? row->_craftableItem.Get() : nullptr;
  if (!item) return;
  StopAllHighLights();
  row->HighLight();
  ScreenKit::Sound("UI", "Click2");
  currentCraftableItem = Ref<CraftableItem>(item);
  ShowCost(item);
  ScreenKit::SetText(tTitle.Get(), item->displayName);
  if (ItemPreviewArea* p = itemPreviewArea.Get()) p->LoadItem("Preview_" + item->craftedItemName);
  SetPreviewImage(item->Owned());
  ScreenKit::SetText(tdescription.Get(), item->description);
  SetUpButtonForItem(item);
  SetStats(item->craftedItemName);
}

// Picks the buttons by state: none for a null or legendary entry, craft alone for one not owned,
// equip and possibly upgrade for one that is owned.
void MenuItems::SetUpButtonForItem(CraftableItem* item) {
  if (!item) {
    HideAllButtons();
    return;
  }
  if (item->isLegendary) {
    HideAllButtons();
    return;
  }
  const CollectableManager* items = CollectableManager::Instance.Get();
  if (!item->Owned()) {
    ScreenKit::Show(bEquip.Get(), false);
    ScreenKit::Show(bUpgrade.Get(), false);
    ScreenKit::Show(bCraft.Get(), true);
    // Without a CollectableManager the materials can't be checked, so the button shows but can't
    // be pressed.
    ScreenKit::SetInteractable(bCraft.Get(), items && items->CheckItemsExist(item->requieredMaterials));
    return;
  }
  ScreenKit::Show(bCraft.Get(), false);
  ScreenKit::Show(bEquip.Get(), true);
  SetUpEquipButton(item->Equipped());
  SetUpUpgradeButton(item);
}

void MenuItems::SetUpUpgradeButton(CraftableItem* item) {
  if (!item || !item->isUpgradable) {
    ScreenKit::Show(bUpgrade.Get(), false);
    return;
  }
  ScreenKit::Show(bUpgrade.Get(), true);
  // At the top level the button stays visible but disabled. The cost is still redrawn, because
  // reaching this level through Upgrade() would otherwise leave the lines just paid on screen.
  if (item->StoredLevel() >= CraftableItem::kMaxLevel) {
    ScreenKit::SetInteractable(bUpgrade.Get(), false);
    ScreenKit::SetText(cristalPrice.Get(), "");
    ScreenKit::SetText(tUpgrade.Get(), "MAX !");
    ShowCost(item);
    return;
  }
  ScreenKit::SetText(tUpgrade.Get(), "Upgrade");
  const RequirementList cost = item->NextCost();
  const CollectableManager* items = CollectableManager::Instance.Get();
  // An empty cost disables the button, so a missing price is not taken for a free upgrade.
  ScreenKit::SetInteractable(bUpgrade.Get(), !cost.empty() && items && items->CheckItemsExist(cost));
  ShowCost(item);
}

void MenuItems::SetUpEquipButton(bool equipped) {
  ScreenKit::SetInteractable(bEquip.Get(), !equipped);
  ScreenKit::SetText(tEquip.Get(), equipped ? "Equipped" : "Equip!");
}

// Full colour when owned; otherwise a dark, slightly transparent tint.
void MenuItems::SetPreviewImage(bool owned) {
  if (Graphic* g = iPreview.Get()) g->SetColor(owned ? Color{1.f, 1.f, 1.f, 1.f} : Color{0.2f, 0.2f, 0.2f, 0.8f});
}

// The running value tween is killed first, or two tweens would pull the slider to different
// targets when entries are selected in quick succession.
void MenuItems::SetSliderValue(Slider* slider, float value) {
  if (!slider) return;
  Tweens::Kill(slider, TweenKind::SliderValue);
  WidgetTweens::Value(*slider, value, kSliderSeconds).SetEase(Ease::Linear);
}

// Each stat is divided by its maximum, giving the slider a fraction: a damage of 3 gives 3 / 4 =
// 0.75, a critical of 25 gives 25 / 100 = 0.25. Nothing is clamped here, so a stat above its
// maximum gives more than 1.
void MenuItems::SetStats(const std::string& weaponName) {
  SetSliderValue(damageSlider.Get(), WeaponUpgradeManager::CurrentStat(weaponName, 0) / MAX_ATTACK);
  SetSliderValue(rangeSlider.Get(), WeaponUpgradeManager::CurrentStat(weaponName, 1) / MAX_RANGE);
  SetSliderValue(criticalSlider.Get(), WeaponUpgradeManager::CurrentStat(weaponName, 2) / MAX_CRITICAL);
}

// The second callback is started inside the first, so the delays add up: one sound at 0.25 s, the
// other at 0.75 s.
void MenuItems::UpgradeAndCraftSounds() {
  InvokeCallback(0.25f, [this] {
    ScreenKit::Sound("Environment", "BlacksmithSound");
    InvokeCallback(0.5f, [] { ScreenKit::Sound("Environment", "LevelUp"); });
  });
}

// Rows are reloaded as a whole because one action can change several of them: equipping a weapon,
// for instance, also affects the row of the one equipped before. The buttons then follow the
// selected entry.
void MenuItems::ReloadAll() {
  for (const Ref<CraftableItem>& c : allCraftableItems)
    if (c) c->ReloadItem();
  SetUpButtonForItem(currentCraftableItem.Get());
}

void MenuItems::Craft() {
  CraftableItem* item = currentCraftableItem.Get();
  if (!item || !item->Craft()) return;  // refused: nothing paid, nothing owned
  UpgradeAndCraftSounds();
  ReloadAll();
  // ReloadAll() redraws the cost only for an upgradable entry, so this call is needed to replace
  // the crafting cost of the others.
  ShowCost(item);
  SetPreviewImage(true);
  SetStats(item->craftedItemName);
}

// Needs no ShowCost() of its own: ReloadAll() reaches it through SetUpUpgradeButton().
void MenuItems::Upgrade() {
  CraftableItem* item = currentCraftableItem.Get();
  if (!item || !item->Upgrade()) return;
  UpgradeAndCraftSounds();
  SetStats(item->craftedItemName);
  ReloadAll();
}

void MenuItems::Equip() {
  CraftableItem* item = currentCraftableItem.Get();
  // The buttons already hide these cases, but the check is repeated because Equip() is public and
  // can be called without them.
  if (!item || item->isLegendary || !item->Owned()) return;
  ScreenKit::Sound("Environment", "ChangeWeapon");
  WeaponsMenu::EquipWeapon(item->craftedItemName);
  SetUpEquipButton(true);
  ReloadAll();
}

}  // namespace fs
