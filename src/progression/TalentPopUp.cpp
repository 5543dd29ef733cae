/*
 * Shows one talent for sale and passes the player's decision back to the slot that asked.
 * TalentSlot::Click calls SetUp, which remembers the slot, fills the widgets and activates the
 * dialog; Buy then calls that slot, which forwards the purchase to its UpgradeTree. The dialog
 * itself takes no gems.
 */
#include "progression/TalentPopUp.h"

#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/MoneyManager.h"
#include "progression/ScreenKit.h"
#include "progression/TalentSlot.h"

namespace fs {

FS_COMPONENT(TalentPopUp) {
  type.Base<OVBehaviour>()
      .Field("bClose", &TalentPopUp::bClose)
      .Field("bBuy", &TalentPopUp::bBuy)
      .Field("textDescriptionMesh", &TalentPopUp::textDescriptionMesh)
      .Field("textPriceMesh", &TalentPopUp::textPriceMesh)
      .Field("itemToBuy", &TalentPopUp::itemToBuy);
}

void TalentPopUp::Awake() {
  OVBehaviour::Awake();
  if (Button* b = bClose.Get()) b->onClick.AddListener(this, [this] { Close(); });
  if (Button* b = bBuy.Get()) b->onClick.AddListener(this, [this] { Buy(); });
}

void TalentPopUp::SetUp(int price, const std::string& description, TalentSlot* slot) {
  talentSlot = Ref<TalentSlot>(slot);
  const MoneyManager* money = MoneyManager::Instance.Get();
  // Affordability is checked once, when the dialog is filled; without a money manager the button
  // stays unusable. The actual payment is checked again in UpgradeTree::BuySpell.
  ScreenKit::SetInteractable(bBuy.Get(), money && money->CanBuyWithGems(price));
  if (Image* to = itemToBuy.Get())
    if (const Image* from = slot ? slot->itemIMG.Get() : nullptr) to->SetSprite(from->sprite);
  ScreenKit::SetText(textDescriptionMesh.Get(), description);
  ScreenKit::SetText(textPriceMesh.Get(), "x " + std::to_string(price));
  gameObject().SetActive(true);
}

void TalentPopUp::Close() {
  ScreenKit::Sound("UI", "ButtonBack");
  gameObject().SetActive(false);
}

void TalentPopUp::Buy() {
  if (TalentSlot* s = talentSlot.Get()) s->Buy();
  // Forgetting the slot makes a second Buy do nothing until SetUp names a slot again.
  talentSlot = nullptr;
  gameObject().SetActive(false);
}

}  // namespace fs
