/*
 * Draws a set of rewards, shows it and pays it out. OnEnable runs SetUpSlots, which fills the
 * three reward fields and builds the lines from them. ClaimRewards pays from those same fields,
 * not from the lines, so the amounts shown and paid come from one draw. The payments gather in a
 * ProgressBatch that is committed before the fields are cleared and the panel closes.
 */
#include "progression/ChestRewards.h"

#include <algorithm>

#include "core/Game.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"
#include "progression/ChestRewardSlot.h"
#include "progression/CollectableManager.h"
#include "progression/MoneyManager.h"
#include "progression/ProgressBatch.h"
#include "progression/ScreenKit.h"

namespace fs {

FS_COMPONENT(ChestRewards) {
  type.Base<OVBehaviour>()
      .Field("bClaim", &ChestRewards::bClaim)
      .Field("slot", &ChestRewards::slot)
      .Field("slotsParent", &ChestRewards::slotsParent)
      .Field("chestScene", &ChestRewards::chestScene);
}

namespace {

// Null for no parent, an index past the last child or a child without the component; the callers
// then skip that line.
ChestRewardSlot* Line(Transform* parent, int index) {
  if (!parent || index >= parent->childCount()) return nullptr;
  return parent->GetChild(index)->gameObject().GetComponent<ChestRewardSlot>();
}

// Without a VfxManager the name is empty, which ChestRewardSlot::SetUp takes as "keep the current
// icon".
std::string Sprite(const std::string& name) {
  Game* g = OVBehaviour::game();
  VfxManager* vfx = g ? g->vfxManager.Get() : nullptr;
  return vfx ? vfx->GetSprite(name) : std::string();
}

}  // namespace

void ChestRewards::Start() {
  // Wired in Start, which runs once; in OnEnable each reopening would add another listener.
  if (Button* b = bClaim.Get()) b->onClick.AddListener(this, [this] { ClaimRewards(); });
}

void ChestRewards::OnEnable() { SetUpSlots(); }

void ChestRewards::SetUpSlots() {
  materialRewards.clear();
  const int k = Random::Range(1, 4);
  // The draws are independent, so one material can come up twice; it then gets two lines here and
  // is merged at the claim.
  for (int i = 0; i < k; ++i) materialRewards.push_back({static_cast<CollectableItems>(Random::Range(1, 8)), 1});
  Transform* parent = slotsParent.Get();
  if (parent) {
    // Children 0 and 1 are the fixed coins and gems lines and are kept. Going from the last child
    // down keeps the remaining indexes valid whenever a child leaves the list.
    for (int i = parent->childCount() - 1; i >= 2; --i) world().Destroy(&parent->GetChild(i)->gameObject());
    if (const GameObject* line = slot.Get())
      for (const RequieredMaterials& m : materialRewards)
        if (GameObject* copy = world().Instantiate(*line, parent))
          if (ChestRewardSlot* s = copy->GetComponent<ChestRewardSlot>()) {
            s->SetUp(m.neededCount, Sprite(ItemName(m.item)));
            s->Tint(ScreenKit::ItemColor(m.item));
          }
  }
  coinsReward = Random::Range(10, 200);
  gemsReward = Random::Range(1, 5);
  if (ChestRewardSlot* s = Line(parent, 0)) s->SetUp(coinsReward, Sprite("Coin"));
  if (ChestRewardSlot* s = Line(parent, 1)) s->SetUp(gemsReward, Sprite("Gem"));
}

void ChestRewards::ClaimRewards() {
  OVManager* ov = ovManager();
  if (SoundManager* s = ov ? ov->soundManager.Get() : nullptr) {
    s->PlayOneAudioSource("UI", "GetGem", 1.f, 1.f);
    s->PlayOneAudioSource("Environment", "LevelUp", 1.f, 1.f);
  }
  // The whole reward is one outcome.
  ProgressBatch batch;
  if (MoneyManager* money = MoneyManager::Instance.Get()) {
    money->AddCoins(coinsReward, false, &batch);
    money->AddGems(gemsReward, false, &batch);
  }
  if (CollectableManager* items = CollectableManager::Instance.Get()) {
    RequirementList summed;  // one store key per material, however often it was drawn
    // Draws of Copper, Meat, Copper become Copper 2 and Meat 1, so SaveItem runs twice, not three
    // times. The sum saturates instead of overflowing.
    for (const RequieredMaterials& m : materialRewards) {
      auto at =
          std::find_if(summed.begin(), summed.end(), [&](const RequieredMaterials& s) { return s.item == m.item; });
      if (at == summed.end())
        summed.push_back(m);
      else
        at->neededCount = SaturatingAdd(at->neededCount, m.neededCount);
    }
    for (const RequieredMaterials& m : summed) items->SaveItem(m.item, m.neededCount, false, &batch);
  }
  batch.Commit();
  coinsReward = gemsReward = 0;  // a second press pays nothing more
  materialRewards.clear();
  // The panel goes inactive last; its next activation runs OnEnable and draws a new set.
  if (GameObject* stage = chestScene.Get()) stage->SetActive(false);
  gameObject().SetActive(false);
}

}  // namespace fs
