/*
 * Runs a shop where the selected slot's material is bought singly, with coins or by watching a
 * video. Enabling the shop gathers its slots and links them back to it; Select() then sets
 * currentSlot, from which both ways of buying start. A coin purchase collects payment and material
 * in one ProgressBatch and commits them together, while the video route gives the material later,
 * in a callback. After either one the slots are set up again.
 */
#include "progression/MenuTraderShop.h"

#include "core/Game.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "presentation/VfxManager.h"
#include "progression/CollectableManager.h"
#include "progression/ItemPreviewArea.h"
#include "progression/MoneyManager.h"
#include "progression/ProgressBatch.h"
#include "progression/ScreenKit.h"
#include "progression/TraderCollectableSlot.h"

namespace fs {

FS_COMPONENT(MenuTraderShop) {
  type.Base<OVBehaviour>()
      .Field("collectableItemSlots", &MenuTraderShop::collectableItemSlots)
      .Field("tItemName", &MenuTraderShop::tItemName)
      .Field("tDescription", &MenuTraderShop::tDescription)
      .Field("bClose", &MenuTraderShop::bClose)
      .Field("bBuyWithCoins", &MenuTraderShop::bBuyWithCoins)
      .Field("bBuyWithReward", &MenuTraderShop::bBuyWithReward)
      .Field("floatingGUIPos", &MenuTraderShop::floatingGUIPos)
      .Field("tPrice", &MenuTraderShop::tPrice)
      .Field("itemPreviewArea", &MenuTraderShop::itemPreviewArea)
      .Operation("Open", &MenuTraderShop::Open)
      .Operation("Close", &MenuTraderShop::Close);
}

void MenuTraderShop::Awake() {
  OVBehaviour::Awake();
  if (Button* b = bBuyWithCoins.Get()) b->onClick.AddListener(this, [this] { BuyWithCoins(); });
  if (Button* b = bBuyWithReward.Get()) b->onClick.AddListener(this, [this] { BuyWithRewarded(); });
  if (Button* b = bClose.Get()) b->onClick.AddListener(this, [this] { Close(); });
}

// Runs each time the shop is enabled. The children are searched only while the list has no live
// slot, so a list filled once is reused and later runs merely drop dead slots and renew the links.
void MenuTraderShop::SetUpCollectableList() {
  std::erase_if(collectableItemSlots, [](const Ref<TraderCollectableSlot>& s) { return !s; });
  if (collectableItemSlots.empty())
    for (TraderCollectableSlot* s : gameObject().GetComponentsInChildren<TraderCollectableSlot>(true))
      collectableItemSlots.emplace_back(s);
  for (const Ref<TraderCollectableSlot>& s : collectableItemSlots) s->_menuTrader = Ref<MenuTraderShop>(this);
}

void MenuTraderShop::OnEnable() {
  // Both buy buttons stay hidden until Select() shows them, since a price belongs to a slot.
  ScreenKit::Show(bBuyWithCoins.Get(), false);
  ScreenKit::Show(bBuyWithReward.Get(), false);
  // Must come before the next two calls, which walk the list it fills.
  SetUpCollectableList();
  StopAllHighlights();
  ReloadSlots();
}

void MenuTraderShop::Open() { gameObject().SetActive(true); }

void MenuTraderShop::Close() {
  ScreenKit::Sound("UI", "ButtonBack");
  if (PlayerTPS* p = player<PlayerTPS>())
    if (PlayerControllerTPS* c = p->controller.Get()) c->canMove = true;
  gameObject().SetActive(false);
}

void MenuTraderShop::ReloadSlots() {
  for (const Ref<TraderCollectableSlot>& s : collectableItemSlots)
    if (s) s->SetUpSlot();
}

void MenuTraderShop::StopAllHighlights() {
  for (const Ref<TraderCollectableSlot>& s : collectableItemSlots)
    if (s) s->StopHighlight();
}

void MenuTraderShop::Select(TraderCollectableSlot* slot) {
  // A slot set to None has nothing to sell; it is ignored and the earlier selection stays.
  if (!slot || slot->collectableItem == CollectableItems::None) return;
  slot->HighLight();
  ScreenKit::Sound("UI", "Click2");
  currentSlot = Ref<TraderCollectableSlot>(slot);
  // The item's name serves twice: as the title and, behind "Preview_", as the key of the preview
  // template.
  const std::string name = ItemName(slot->collectableItem);
  ScreenKit::SetText(tItemName.Get(), name);
  SetUpButtons(slot->price);
  if (!slot->description.empty()) ScreenKit::SetText(tDescription.Get(), slot->description);
  if (ItemPreviewArea* p = itemPreviewArea.Get()) p->LoadItem("Preview_" + name);
}

// Only the coin button depends on the price; the video button is shown without a condition. Since
// the held coins change with each purchase, this is called again afterwards: with 50 coins and a
// price of 30, one purchase leaves 20 and disables the button.
void MenuTraderShop::SetUpButtons(int price) {
  ScreenKit::Show(bBuyWithCoins.Get(), true);
  ScreenKit::Show(bBuyWithReward.Get(), true);
  const MoneyManager* money = MoneyManager::Instance.Get();
  ScreenKit::SetInteractable(bBuyWithCoins.Get(), money && money->CanBuyWithCoins(price));
  ScreenKit::SetText(tPrice.Get(), std::to_string(price));
}

bool MenuTraderShop::BuyWithCoins() {
  TraderCollectableSlot* slot = currentSlot.Get();
  MoneyManager* money = MoneyManager::Instance.Get();
  CollectableManager* items = CollectableManager::Instance.Get();
  if (!slot || !money || !items || slot->collectableItem == CollectableItems::None) return false;
  // PayCoins() and SaveItem() put their new values in this batch instead of storing them. With 100
  // coins and a price of 30, it holds 70 coins next to the new material when Commit() runs, so the
  // store can't end up with one and not the other.
  ProgressBatch batch;  // the coins and the material as one outcome
  // On refusal the function leaves before Commit() and before SaveItem(); the coin button is set
  // again from the amount really held.
  if (!money->PayCoins(slot->price, &batch)) {
    SetUpButtons(slot->price);
    return false;
  }
  items->SaveItem(slot->collectableItem, 1, false, &batch);
  batch.Commit();
  ReloadSlots();
  ShowFeedBack();
  SetUpButtons(slot->price);
  return true;
}

void MenuTraderShop::BuyWithRewarded() {
  OVManager* ov = ovManager();
  if (!ov || !currentSlot) return;
  // The answer arrives after this function has returned, when the shop may be gone. The handle is
  // therefore resolved before any member is touched, and the captured slot fixes which material is
  // given even if the selection has changed meanwhile.
  ov->RequestRewardedVideo([this, handle = handle(), slot = currentSlot](bool success) {
    if (!success || !Object::Resolve(handle) || !slot) return;
    ScreenKit::Sound("UI", "QuestCompleted");
    if (CollectableManager* items = CollectableManager::Instance.Get())
      items->SaveItem(slot->collectableItem, 1, false);
    ReloadSlots();
    ShowFeedBack();
  });
}

// Needs the selected slot, the effects manager and a start position; without one of them the
// purchase stands and just shows no figure.
void MenuTraderShop::ShowFeedBack() {
  const TraderCollectableSlot* slot = currentSlot.Get();
  Game* g = game();
  VfxManager* vfx = g ? g->vfxManager.Get() : nullptr;
  if (!slot || !vfx || !floatingGUIPos) return;
  vfx->CreateFloatingGui(floatingGUIPos.Get(), 1, ItemName(slot->collectableItem), 100.f, 1.f, Color::White(), "+", 0.f,
                         true);
}

}  // namespace fs
