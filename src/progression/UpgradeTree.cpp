/*
 * Keeps one talent chain in step with its stored level and sells the next level. Awake collects
 * the slots that UpdateTree later paints, and OnEnable repaints them from the store whenever the
 * tree is shown. BuySpell goes from payment to store to character to slots, in that order, so the
 * later steps see the new level.
 */
#include "progression/UpgradeTree.h"

#include "combat/Weapon.h"
#include "core/DataManager.h"
#include "core/LabelManager.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "player/JumpManager.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "progression/MoneyManager.h"
#include "progression/ProgressBatch.h"
#include "progression/TalentPopUp.h"
#include "progression/TalentSlot.h"

namespace fs {

FS_COMPONENT(UpgradeTree) {
  type.Base<OVBehaviour>()
      .Field("upgradeData", &UpgradeTree::upgradeData)
      .Field("talentPopUp", &UpgradeTree::talentPopUp)
      .Operation("UpdateTree", &UpgradeTree::UpdateTree);
}

void UpgradeTree::Awake() {
  OVBehaviour::Awake();
  talentSlots.clear();
  for (TalentSlot* s : gameObject().GetComponentsInChildren<TalentSlot>(true)) {
    s->upgradeTree = Ref<UpgradeTree>(this);
    talentSlots.emplace_back(s);
  }
}

void UpgradeTree::OnEnable() { UpdateTree(); }

int UpgradeTree::Level() const {
  const DataManager* data = dataManager();
  // A chain that was never bought, or a missing data manager, reads as level 0.
  return data ? data->GetInt(upgradeData, 0) : 0;
}

void UpgradeTree::UpdateTree() {
  const int n = static_cast<int>(talentSlots.size());
  const int a = Level();
  // With 5 slots and level 2, slots 4 and 3 are acquired, slot 2 is available, and 1 and 0 are
  // unavailable. At level 5 the available index would be -1, so nothing is left for sale.
  for (int i = n - 1; i >= 0; --i) {
    TalentSlot* s = talentSlots[static_cast<size_t>(i)].Get();
    if (!s) continue;
    if (i >= n - a)
      s->Acquired();
    else if (i == n - a - 1)
      s->Available();
    else
      s->UnavailableSlot();
  }
}

bool UpgradeTree::BuySpell(int gemPrice) {
  MoneyManager* money = MoneyManager::Instance.Get();
  if (!money || upgradeData.empty()) return false;
  const int level = Level();
  if (level >= static_cast<int>(talentSlots.size())) return false;  // the chain is complete
  ProgressBatch batch;
  // The payment goes into the same batch as the new level, so the Commit below writes both
  // together.
  if (!money->PayGems(gemPrice, &batch)) return false;  // too few gems: nothing bought
  batch.SetInt(upgradeData, level + 1);
  batch.Commit();
  // Must follow Commit, because the talents are applied from the stored level.
  ApplyTalents();
  UpdateTree();
  return true;
}

void UpgradeTree::ApplyTalents() {
  PlayerTPS* p = player<PlayerTPS>();
  if (!p) return;
  p->InitHPTalents();
  GameObject& body = p->gameObject();
  if (PlayerControllerTPS* c = p->controller.Get()) {
    c->InitSpeedTalent();
    c->InitJumpTalent();
  }
  // The true also reaches inactive children, so jump states and weapons that are switched off at
  // the moment get the new talent as well.
  for (JumpManager* j : body.GetComponentsInChildren<JumpManager>(true)) j->InitJumpTalent();
  for (Weapon* w : body.GetComponentsInChildren<Weapon>(true))
    if (w->weapon == Weapon::kSpike) w->InitJumpTalent();
  if (LabelManager* labels = LabelManager::Instance.Get()) labels->BarManager();
}

}  // namespace fs
