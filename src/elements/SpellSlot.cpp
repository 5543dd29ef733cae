/*
 * Shows one spell's upgrade state and sells its next level. RefreshSlotVisual reads the stored
 * level, picks the table entry to show, and rebuilds the stars, cost rows and button;
 * `levelSpell`, `_canUpgrade` and `requieredMaterials` keep its result. UpgradeSpell works from
 * those three fields, so a refresh must come before it. After a sale it commits payment and level
 * together and refreshes through the menu, which reads the new level back from the store.
 */
#include "elements/SpellSlot.h"

#include <algorithm>

#include "core/DataManager.h"
#include "elements/ElementType.h"
#include "elements/MenuUpgradeSpell.h"
#include "elements/SpellRequirementRow.h"
#include "elements/SpellUpgradeSO.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/SoundManager.h"
#include "progression/CollectableManager.h"
#include "progression/ProgressBatch.h"

namespace fs {

FS_COMPONENT(SpellSlot) {
  type.Base<OVBehaviour>()
      .Field("imgSpell", &SpellSlot::imgSpell)
      .Field("nameSpell", &SpellSlot::nameSpell)
      .Field("starHolder", &SpellSlot::starHolder)
      .Field("requirementHolder", &SpellSlot::requirementHolder)
      .Field("bUpgrade", &SpellSlot::bUpgrade)
      .Field("spellSO", &SpellSlot::spellSO)
      .Operation("UpgradeSpell", &SpellSlot::UpgradeSpell);
}

// ---- life cycle

void SpellSlot::Start() {
  RefreshSlotVisual();
  // `_bound` keeps the listener single; a second one would buy two levels with one press.
  if (Button* b = bUpgrade.Get(); b && !_bound) {
    b->onClick.AddListener(this, [this] { UpgradeSpell(); });
    _bound = true;
  }
  // Comes last, after the slot is set up. A slot hidden here is switched on again by
  // MenuUpgradeSpell::RefreshAllSlots once its element is unlocked.
  gameObject().SetActive(Available());
}

void SpellSlot::OnEnable() {
  // The first enabling comes before Start, which does its own refresh; later ones catch changes
  // made while the slot was hidden.
  if (started()) RefreshSlotVisual();
}

bool SpellSlot::Available() const {
  const SpellUpgradeSO* so = spellSO.Get();
  if (!so) return false;
  // Fire needs no unlock and is available even without a data manager.
  if (so->originalSpellPref == "Fire") return true;
  DataManager* d = dataManager();
  return d && d->GetElementUnlock(so->originalSpellPref);
}

MenuUpgradeSpell* SpellSlot::Menu() const { return gameObject().GetComponentInParent<MenuUpgradeSpell>(true); }

// ---- refresh

void SpellSlot::RefreshSlotVisual() {
  const SpellUpgradeSO* so = spellSO.Get();
  if (!so) {
    Log::Warning("SpellSlot '" + gameObject().name() + "': no spellSO");
    return;
  }
  DataManager* d = dataManager();
  const int stored = d ? d->store().GetInt(so->prefsName, 0) : 0;
  levelSpell = std::max(stored, 0);  // a negative stored level reads as 0
  const int infos = static_cast<int>(so->spellsInfos.size());
  const bool top = levelSpell >= kMaxLevel;
  // Entry L upgrades level L; at the top the last upgrade (entry 4) stays on show. A table too short
  // for the level shows its last entry and offers nothing.
  const int wanted = top ? kMaxLevel - 1 : levelSpell;
  // With three entries, level 2 wants and shows entry 2 and can be upgraded; level 3 wants entry 3
  // but shows entry 2, so no upgrade is offered. An empty table gives -1, which the checks on
  // `infos` keep from being used as an index.
  const int shown = std::min(wanted, infos - 1);
  _canUpgrade = !top && infos > 0 && shown == wanted;
  if (infos > 0) {
    const SpellInfo& info = so->spellsInfos[static_cast<size_t>(shown)];
    if (Image* i = imgSpell.Get()) i->SetSprite(info.icon);
    if (Text* t = nameSpell.Get()) t->SetText(info.spellName);
  } else {
    Log::Warning("SpellSlot '" + gameObject().name() + "': " + so->originalSpellPref + " has no spellsInfos");
  }
  // Limited to the maximum because a stored level may lie above it.
  LightStars(std::min(levelSpell, kMaxLevel));
  // Emptied on every refresh, so costs of an earlier level cannot pile up or be paid later.
  requieredMaterials.clear();
  if (_canUpgrade) {
    GetUpgradeRequiredMaterials(so->spellsInfos[static_cast<size_t>(shown)].compoMaterials);
    FillRequierementMaterials();
  } else {
    ClearRows();
  }
  if (Button* b = bUpgrade.Get()) {
    // Hidden when there is nothing to buy; visible but not pressable when the upgrade exists and
    // the player cannot afford it.
    b->gameObject().SetActive(_canUpgrade);
    b->SetInteractable(_canUpgrade && CanUpgrade());
  }
}

void SpellSlot::LightStars(int lit) {
  Transform* holder = starHolder.Get();
  if (!holder) return;
  int i = 0;
  for (Transform* star : holder->children()) {
    // The star object stays; its first child is what gets switched. With `lit` at 2, the stars at
    // index 0 and 1 are on and the rest off.
    if (star->childCount() > 0) star->children()[0]->gameObject().SetActive(i < lit);
    ++i;
  }
}

void SpellSlot::GetUpgradeRequiredMaterials(const std::vector<SpellMaterial>& items) {
  for (const SpellMaterial& m : items) {
    RequieredMaterials line;
    line.item = ItemFromName(m.itemType);
    if (line.item == CollectableItems::None)
      Log::Warning("SpellSlot '" + gameObject().name() + "': unknown cost item '" + m.itemType + "'");
    // An unknown item is reported but its line is still added, so it remains part of the cost.
    line.neededCount = m.itemNbr;
    requieredMaterials.push_back(line);
  }
}

void SpellSlot::ClearRows() {
  if (Transform* holder = requirementHolder.Get()) world().DestroyChildren(*holder);
}

void SpellSlot::FillRequierementMaterials() {
  ClearRows();
  Transform* holder = requirementHolder.Get();
  MenuUpgradeSpell* menu = Menu();
  const GameObject* row = menu ? menu->getSpell.Get() : nullptr;
  // The rows are only a display: without a holder or template none appear, yet
  // `requieredMaterials` is filled and the upgrade can still be bought.
  if (!holder || !row) return;
  for (const RequieredMaterials& line : requieredMaterials) {
    GameObject* copy = world().Instantiate(*row, holder);
    if (SpellRequirementRow* r = copy ? copy->GetComponent<SpellRequirementRow>() : nullptr)
      r->SetUpRequirementSlot(line);
  }
}

bool SpellSlot::CanUpgrade() const {
  if (!_canUpgrade) return false;
  // Every line alone, and the lines naming one item summed: a duplicated line is paid twice.
  RequirementList summed;
  for (const RequieredMaterials& line : requieredMaterials) {
    // A negative cost blocks the whole upgrade. It is tested before summing, where another line
    // for the same item could hide it.
    if (line.neededCount < 0) return false;
    // Two lines of 3 and 4 Iron become one of 7. A player holding 5 would pass each line alone but
    // fails the sum. The addition saturates, so huge costs cannot wrap round to a small or
    // negative total.
    auto at =
        std::find_if(summed.begin(), summed.end(), [&](const RequieredMaterials& s) { return s.item == line.item; });
    if (at == summed.end())
      summed.push_back(line);
    else
      at->neededCount = SaturatingAdd(at->neededCount, line.neededCount);
  }
  for (const RequieredMaterials& s : summed)
    if (SpellRequirementRow::Held(s.item) < s.neededCount) return false;
  return true;
}

// ---- upgrade

void SpellSlot::UpgradeSpell() {
  const SpellUpgradeSO* so = spellSO.Get();
  CollectableManager* items = CollectableManager::Instance.Get();
  // `_canUpgrade` says only that a next level exists; whether the player can afford it is settled
  // by TryPay.
  if (!so || !_canUpgrade || !items) return;
  // Pay first, then the level rises: both in one transaction, or nothing at all.
  ProgressBatch batch;
  if (!items->TryPay(requieredMaterials, CollectableManager::GemPool::Wallet, &batch)) {
    Log::Info("SpellSlot '" + gameObject().name() + "': " + so->originalSpellPref + " upgrade refused, cost not met");
    // The stock may have changed since the button was last set, so a refusal brings the rows and
    // the button up to date.
    RefreshSlotVisual();
    return;
  }
  // Writes the key that RefreshSlotVisual reads, so level 2 is stored as 3. `levelSpell` itself
  // changes only at the refresh below, which therefore has to follow the commit.
  batch.SetRawInt(so->prefsName, levelSpell + 1);
  batch.Commit();
  if (OVManager* ov = ovManager())
    if (SoundManager* s = ov->soundManager.Get()) s->PlayOneAudioSource("Environment", "LevelUp", 1.f, 1.f);
  // All slots are refreshed because they draw on the same stock: paying here can make another
  // slot's upgrade too dear. A slot outside a menu refreshes only itself.
  if (MenuUpgradeSpell* menu = Menu())
    menu->RefreshAllSlots();
  else
    RefreshSlotVisual();
}

}  // namespace fs
