/*
 * Holds back a trip to offer the map's loot a second time. CheckLaunch stores the destination and
 * opens the screen. Continue then travels without a reward, while a successful video in Reward
 * swaps the offer panel for the doubled panel, where RewardContinue pays and travels. Travel reads
 * the stored destination, and the tallies on the current Map are both what the rows show and what
 * is paid, so they must stay in place until RewardContinue has used them.
 */
#include "core/MenuRewardPortal.h"

#include <map>

#include "core/DataManager.h"
#include "core/Game.h"
#include "core/GameSound.h"
#include "core/Map.h"
#include "core/MapEnemy.h"
#include "core/Player.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/CollectableManager.h"
#include "progression/MoneyManager.h"
#include "progression/ProgressBatch.h"

namespace fs {

FS_COMPONENT(MenuRewardPortal) {
  type.Base<OVBehaviour>()
      .Field("doubleRewardsUI", &MenuRewardPortal::doubleRewardsUI)
      .Field("gemObj", &MenuRewardPortal::gemObj)
      .Field("coinObj", &MenuRewardPortal::coinObj)
      .Field("specialObj", &MenuRewardPortal::specialObj)
      .Field("textGems", &MenuRewardPortal::textGems)
      .Field("textMoney", &MenuRewardPortal::textMoney)
      .Field("textSpecial", &MenuRewardPortal::textSpecial)
      .Field("_bContinue", &MenuRewardPortal::_bContinue)
      .Field("_bReward", &MenuRewardPortal::_bReward)
      .Field("_bRewardContinue", &MenuRewardPortal::_bRewardContinue);
}

namespace {

constexpr float kLeaveHeal = 10.f;

// Accepts null, so an unassigned reference or a missing child panel is skipped without a test at
// each call.
void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void MenuRewardPortal::Start() {
  if (Button* b = _bContinue.Get()) b->onClick.AddListener(this, [this] { Continue(); });
  if (Button* b = _bReward.Get()) b->onClick.AddListener(this, [this] { Reward(); });
  if (Button* b = _bRewardContinue.Get()) b->onClick.AddListener(this, [this] { RewardContinue(); });
}

GameObject* MenuRewardPortal::Root() const {
  const Transform& t = transform();
  return t.childCount() > 0 ? &t.GetChild(0)->gameObject() : nullptr;
}

GameObject* MenuRewardPortal::OfferPanel() const {
  GameObject* root = Root();
  return root && root->transform().childCount() > 0 ? &root->transform().GetChild(0)->gameObject() : nullptr;
}

bool MenuRewardPortal::CheckLaunch(const std::string& toZone, int map, int portal, PortalType type) {
  Game* g = game();
  const Map* m = g ? g->map.Get() : nullptr;
  if (!m) return false;
  // All three tallies must be low to let the trip pass: 10 gems, 1000 coins and 5 materials
  // together still return false, and one more of any of them opens the offer. On false the stored
  // trip is untouched.
  if (m->doubleGems <= kMostGems && m->doubleMoney <= kMostCoins &&
      static_cast<int>(m->_doubleItem.size()) < kFewestItems)
    return false;
  // Shown again explicitly, because an earlier successful Reward hid this panel and showing the
  // root does not undo that.
  Show(OfferPanel(), true);
  zone = toZone;
  nextMap = map;
  portalID = portal;
  portalType = type;
  LaunchMenuReward();
  return true;
}

void MenuRewardPortal::LaunchMenuReward() {
  Show(Root(), true);
  // The doubled panel stays hidden until a video has succeeded.
  Show(doubleRewardsUI.Get(), false);
  Game* g = game();
  const Map* m = g ? g->map.Get() : nullptr;
  if (!m) return;
  // Nothing attacks while the screen is open: enemies are switched off by their activation flag,
  // which arrives with the enemy core.
  CheckAmount(gemObj.Get(), m->doubleGems, textGems.Get(), "Gems");
  CheckAmount(coinObj.Get(), m->doubleMoney, textMoney.Get(), "Coins");
  CheckAmount(specialObj.Get(), static_cast<int>(m->_doubleItem.size()), textSpecial.Get(), "Items");
}

void MenuRewardPortal::CheckAmount(GameObject* row, int count, Text* text, const std::string& name) {
  if (count == 0) {
    Show(row, false);
    return;
  }
  // A row hidden by an earlier count of 0 has to come back. With 12 and "Gems" the text becomes "+
  // 12 Gems".
  Show(row, true);
  if (text) text->SetText("+ " + std::to_string(count) + " " + name);
}

void MenuRewardPortal::Sound(const std::string& name) {
  OVManager* ov = ovManager();
  if (GameSound* s = GameSound::Of(ov)) s->PlayOneAudioSource("UI", name, 1.f, 1.f, false);
}

void MenuRewardPortal::Travel(bool interstitialUnlessPrevious) {
  Game* g = game();
  if (!g) return;
  // Continue passes true, so it uses LoadMapInter unless the portal is a Previous one.
  // RewardContinue passes false and goes straight to LoadMap, whatever the portal type.
  if (!interstitialUnlessPrevious || portalType == PortalType::Previous)
    g->LoadMap(zone, nextMap, portalID);
  else
    g->LoadMapInter(zone, nextMap, portalID);
}

void MenuRewardPortal::Continue() {
  Sound("Click");
  Time::SetTimeScale(1.f);
  Travel(true);
  if (Player* p = player()) p->GetHeal(kLeaveHeal);
  Show(Root(), false);
}

void MenuRewardPortal::Reward() {
  OVManager* ov = ovManager();
  if (!ov) return;
  // The answer can arrive after this component is gone, so the callback carries its handle and
  // resolves it before touching any member. When the video fails, the offer stays open and
  // Continue still works.
  ov->RequestRewardedVideo([this, handle = handle()](bool success) {
    if (!success || !Object::Resolve(handle)) return;
    if (Game* g = game())
      if (Map* m = g->map.Get())
        for (MapEnemy* e : m->enemies.Live()) e->SetAlive(false);
    Show(OfferPanel(), false);
    Sound("Click2");
    Time::SetTimeScale(1.f);
    Show(doubleRewardsUI.Get(), true);  // its slots (SetUpSlots) arrive with doubled rewards
  });
}

void MenuRewardPortal::RewardContinue() {
  Sound("BuyUpgrade");
  Time::SetTimeScale(1.f);
  Game* g = game();
  // Without a map nothing is paid, but the screen still closes and Travel is still called.
  Map* m = g ? g->map.Get() : nullptr;
  if (m) {
    // The loot a second time, as one outcome: materials one more each, coins and gems again; the
    // payout itself is not tallied again.
    ProgressBatch batch;
    if (CollectableManager* items = CollectableManager::Instance.Get()) {
      std::map<CollectableItems, int> counts;  // one store key per material, however often it was found
      for (const std::string& item : m->_doubleItem) ++counts[ItemFromName(item)];
      // Found as wood, ore, wood, the list becomes wood 2 and ore 1: two SaveItem calls instead of
      // three.
      for (const auto& [item, count] : counts) items->SaveItem(item, count, false, &batch);
    }
    if (MoneyManager* money = MoneyManager::Instance.Get()) {
      if (m->doubleMoney > 0) money->AddCoins(m->doubleMoney, false, &batch);
      if (m->doubleGems > 0) money->AddGems(m->doubleGems, false, &batch);
    }
    // Items, coins and gems were only given the batch so far; this one call commits them together.
    batch.Commit();
    // Paid: a second press before the next map is loaded pays nothing more.
    m->doubleMoney = m->doubleGems = 0;
    m->_doubleItem.clear();
  }
  if (Player* p = player()) p->GetHeal(kLeaveHeal);
  Show(Root(), false);
  Show(doubleRewardsUI.Get(), false);
  Travel(false);
}

}  // namespace fs
