/*
 * Represents one step of a talent chain, both its look and its click. UpgradeTree links itself to
 * the slot and picks one of three states through Acquired, Available or UnavailableSlot. A click
 * on an available slot opens the tree's pop-up, whose buy button comes back to Buy here, and Buy
 * hands the price to the tree.
 */
#include "progression/TalentSlot.h"

#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "progression/ScreenKit.h"
#include "progression/TalentPopUp.h"
#include "progression/UpgradeTree.h"

namespace fs {

FS_COMPONENT(TalentSlot) {
  type.Base<OVBehaviour>()
      .Field("description", &TalentSlot::description)
      .Field("price", &TalentSlot::price)
      .Field("frameItem", &TalentSlot::frameItem)
      .Field("itemIMG", &TalentSlot::itemIMG)
      .Field("selectIMG", &TalentSlot::selectIMG)
      .Field("arrowIMG", &TalentSlot::arrowIMG)
      .Field("previousSlot", &TalentSlot::previousSlot)
      .Field("bt", &TalentSlot::bt);
}

namespace {
void Tint(Image* i, const Color& c) {
  if (i) i->SetColor(c);
}
}  // namespace

void TalentSlot::Awake() {
  OVBehaviour::Awake();
  if (Button* b = bt.Get()) b->onClick.AddListener(this, [this] { Click(); });
}

void TalentSlot::Click() {
  if (!available) return;
  UpgradeTree* tree = upgradeTree.Get();
  TalentPopUp* popUp = tree ? tree->talentPopUp.Get() : nullptr;
  if (!popUp) return;
  popUp->SetUp(price, description, this);
}

void TalentSlot::Buy() {
  // Checked again because the purchase arrives later, through the pop-up, and the tree may have
  // changed the slot's state in between.
  if (!available) return;
  // When the purchase succeeds, the tree runs UpdateTree before returning, so this slot has
  // already been switched to Acquired by then.
  if (UpgradeTree* tree = upgradeTree.Get()) tree->BuySpell(price);
}

void TalentSlot::Acquired() {
  available = false;
  ScreenKit::SetInteractable(bt.Get(), false);
  ScreenKit::Show(selectIMG.Get(), true);
  Tint(itemIMG.Get(), Color::White());
  Tint(selectIMG.Get(), Color::White());
  Tint(frameItem.Get(), Color::White());
  Tint(arrowIMG.Get(), Color::White());
}

// The dark icon inside a white frame sets this state apart from an acquired slot (both white) and
// an unavailable one (dark icon, grey frame).
void TalentSlot::Available() {
  available = true;
  ScreenKit::SetInteractable(bt.Get(), true);
  ScreenKit::Show(selectIMG.Get(), false);
  Tint(arrowIMG.Get(), Color::White());
  Tint(itemIMG.Get(), kDark);
  Tint(frameItem.Get(), Color::White());
}

void TalentSlot::UnavailableSlot() {
  available = false;
  ScreenKit::SetInteractable(bt.Get(), false);
  ScreenKit::Show(selectIMG.Get(), false);
  Tint(itemIMG.Get(), kDark);
  Tint(frameItem.Get(), kLight);
  Tint(arrowIMG.Get(), kDark);
}

}  // namespace fs
