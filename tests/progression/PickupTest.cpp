// Pickups and chests in real play: each pickup pays once it is armed and the player stands in it, world
// pickups fill the map's doubling tally (11 gems open the reward screen), and world chests throw a ring
// of their loot, store that they were opened, and need their video when they ask for one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "core/Map.h"
#include "core/MenuGame.h"
#include "core/MenuRewardPortal.h"
#include "core/Portal.h"
#include "platform/publisher/OVManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "presentation/VfxManager.h"
#include "progression/Chest.h"
#include "progression/Coin.h"
#include "progression/CollectableItem.h"
#include "progression/CollectableManager.h"
#include "progression/Diamond.h"
#include "progression/ExperienceManager.h"
#include "progression/HealingOrb.h"
#include "progression/MoneyManager.h"
#include "progression/TextCollectable.h"
#include "progression/XpOrb.h"
#include "support/GameRun.h"

namespace fs {
namespace {

PlayerTPS* ThePlayer() { return OVBehaviour::player<PlayerTPS>(); }

// `name` from the effects catalogue dropped at the player's feet.
GameObject* DropAtPlayer(GameRun& run, const std::string& name) {
  Game* g = run.game();
  // The piece is placed where the player stands at this moment and is not moved by the test
  // afterwards, so the player must stay put until it is collected. Callers check the result for
  // null.
  return g->vfxManager->GetNPlayVfxCustomParent(name, run.playerPosition(), Math::Identity(), g->trash.Get(), 1.f);
}

bool HasText(const std::string& text) {
  const auto& list = ThePlayer()->textCollectList;
  // Entries whose text object is gone read as false and are skipped before their text is compared.
  // The whole string has to match.
  return std::any_of(list.begin(), list.end(),
                     [&](const Ref<TextCollectable>& t) { return t && t->textToShow == text; });
}

TEST(Pickups, APickupPaysOnlyOnceArmedWhileThePlayerStandsInIt) {
  GameRun run;
  run.Play(2.f);
  MoneyManager* money = MoneyManager::Instance.Get();
  ASSERT_NE(money, nullptr);
  // The later checks compare against this balance, so they hold whatever the player starts with.
  const int coins = money->playerCoins;
  // A Ref turns false once its object is destroyed, which lets the test see that the coin was
  // collected without touching a dead pointer.
  Ref<GameObject> coin(DropAtPlayer(run, "MiniCoin"));
  ASSERT_TRUE(coin);
  // After 0.8 s the player has stood in the coin all along without being paid. By 1.8 s it has
  // been armed, paid and removed.
  run.Play(0.8f);
  EXPECT_EQ(money->playerCoins, coins);  // not armed yet
  EXPECT_TRUE(coin);
  run.Play(1.f);
  EXPECT_FALSE(coin);
  EXPECT_EQ(money->playerCoins, coins + 5);
  EXPECT_EQ(run.data()->GetPlayerCoins(), coins + 5);
  EXPECT_EQ(run.game()->map->doubleMoney, 5);
  EXPECT_TRUE(HasText("+ 5 coins"));
  run.Play(2.f);
  EXPECT_EQ(money->playerCoins, coins + 5);  // paid once
}

TEST(Pickups, EachKindPaysItsOwnWay) {
  // An empty setUp or check means that the row needs none; both are tested before they are called.
  // The text is expected for every row.
  struct Case {
    const char* pickup;
    std::function<void(GameObject&)> setUp;
    const char* text;
    std::function<void(GameRun&)> check;
  } cases[] = {
      {"BigCoin", {}, "+ 25 coins", [](GameRun& r) { EXPECT_EQ(r.game()->map->doubleMoney, 25); }},
      {"Diamond",
       {},
       "+ 1 diamond",
       [](GameRun& r) {
         EXPECT_EQ(r.data()->GetPlayerGems(), 1);
         EXPECT_EQ(r.game()->map->doubleGems, 1);
       }},
      {"OrbXP", [](GameObject& o) { o.GetComponent<XpOrb>()->xpAdd = 2.5f; }, "+ 2.5 XP",
       [](GameRun& r) {
         // An experience gain takes a second to play and is stored when it ends, hence the extra
         // wait before reading the store.
         r.Play(1.2f);
         EXPECT_FLOAT_EQ(r.data()->GetFloat("ShadeXP"), 2.5f);
       }},
      {"OrbHeal", [](GameObject& o) { o.GetComponent<HealingOrb>()->hpHeal = 2.f; }, "+ 2 HP", {}},
      {"Copper", [](GameObject& o) { o.GetComponent<CollectableItem>()->amount = 3; }, "+ 1 Copper",
       [](GameRun& r) {
         EXPECT_EQ(r.data()->GetItemCount("Copper"), 3);
         // The tally holds one name per unit, so an amount of 3 gives three entries.
         EXPECT_EQ(r.game()->map->_doubleItem, (std::vector<std::string>{"Copper", "Copper", "Copper"}));
       }},
      {"Special",
       {},
       "+ 1 Special",
       [](GameRun& r) {
         EXPECT_EQ(r.data()->GetItemCount("Special"), 1);
         EXPECT_TRUE(r.game()->map->_doubleItem.empty());  // never tallied
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pickup);
    // Each kind gets its own run, because the checks expect exact totals and tallies that start
    // from nothing.
    GameRun run;
    run.Play(2.f);
    GameObject* piece = DropAtPlayer(run, c.pickup);
    ASSERT_NE(piece, nullptr);
    // Set before another frame runs, so the values are in place well before the pickup can pay.
    if (c.setUp) c.setUp(*piece);
    run.Play(2.f);
    EXPECT_TRUE(HasText(c.text));
    if (c.check) c.check(run);
  }
}

TEST(Pickups, ElevenGemsPickedUpOpenTheRewardScreen) {
  GameRun run;
  run.Play(2.f);
  for (int i = 0; i < 11; ++i) {  // one at a time: gems dropped together push each other away
    DropAtPlayer(run, "Diamond");
    // Long enough for each gem to arm and be collected before the next is dropped.
    run.Play(1.7f);
  }
  Map* map = run.game()->map.Get();
  ASSERT_EQ(map->doubleGems, 11);
  Portal* way = map->portalsPoints.at(1).Get();
  // The portal is unlocked by hand, without clearing the map's enemies, and only then is the
  // player put on it.
  way->Unlock();
  ThePlayer()->controller->SetPosition(way->transform().position());
  run.Play(1.f);
  MenuRewardPortal* screen = run.game()->menuGame->menuReward.Get();
  EXPECT_TRUE(screen->transform().GetChild(0)->gameObject().activeSelf());
  EXPECT_EQ(screen->textGems->text, "+ 11 Gems");
}

Chest* MapChest(GameRun& run) {
  // Takes the first chest found in the map. Null when there is none, so callers assert before
  // using it.
  auto chests = run.game()->map->gameObject().GetComponentsInChildren<Chest>(true);
  return chests.empty() ? nullptr : chests.front();
}

TEST(Chests, AChestThrowsARingOfItsLootAndStaysOpenForGood) {
  GameRun run;
  run.Play(2.f);
  Chest* chest = MapChest(run);
  ASSERT_NE(chest, nullptr);
  const std::string flag = chest->FlagKey(chest->chestID);
  // The key joins "Chest", the zone, the map and "0", so loading the same zone and map again leads
  // back to the same flag.
  EXPECT_EQ(flag, "Chest" + run.game()->currentZone + run.game()->currentMap + "0");
  chest->Interract();
  // Cleared within the call itself, before any loot appears, so a second press can't start another
  // throw.
  EXPECT_FALSE(chest->isInteractable);
  run.Play(1.6f);
  EXPECT_TRUE(run.data()->GetBool(flag));
  run.Play(0.5f);
  const size_t thrown = chest->_collectList.size();
  EXPECT_GE(thrown, size_t(chest->minRandom));
  // The upper bound is excluded: the count runs from minRandom to maxRandom - 1.
  EXPECT_LT(thrown, size_t(chest->maxRandom));
  // Gives the thrown pieces time to reach their final places before their positions are measured.
  run.Play(0.7f);
  const Vector3 at = chest->transform().position();
  for (const Ref<Collectable>& c : chest->_collectList) {
    ASSERT_TRUE(c);
    EXPECT_NE(c->gameObject().GetComponent<Coin>(), nullptr);
    const Vector3 p = c->transform().position();
    // The ring is measured on the ground plane, from x and z only; the height is checked
    // separately.
    EXPECT_NEAR(std::hypot(p.x - at.x, p.z - at.z), chest->distanceFromChest, 1e-3);
    EXPECT_NEAR(p.y, at.y + 3.f, 1e-3);
  }
  // The ring hangs 3 units up, still within reach of the player standing under a pickup.
  const int coins = MoneyManager::Instance->playerCoins;
  const Vector3 under = chest->_collectList.front()->transform().position();
  // Takes x and z from the piece but y from the chest, so the player stands below the pickup and
  // not level with it.
  ThePlayer()->controller->SetPosition({under.x, at.y, under.z});
  run.Play(1.5f);
  EXPECT_FALSE(chest->_collectList.front());
  EXPECT_EQ(MoneyManager::Instance->playerCoins, coins + 10);
  EXPECT_EQ(run.game()->map->doubleMoney, 10);

  run.game()->LoadMap(run.game()->currentZone, std::stoi(run.game()->currentMap), 0);
  run.Play(2.f);
  // The chest has to be looked up again, since loading the map replaces its objects and the
  // earlier pointer must not be used.
  Chest* again = MapChest(run);
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->isInteractable);
  again->Interract();
  // Longer than the 2.1 s after which the first chest's loot was counted, so an empty list means
  // that nothing was thrown, not that it is still to come.
  run.Play(2.5f);
  EXPECT_TRUE(again->_collectList.empty());
}

TEST(Chests, EachTypeThrowsItsLootAndTheCountFollowsItsRange) {
  // The count is drawn with the upper bound excluded: 3 to 6 gives 3, 4 or 5, and 2 to 3 gives
  // just 2. Where the upper bound is not above the lower, the lower is used, so 5 to 2 gives 5.
  // The last row throws nothing, so its empty isLoot is never called.
  struct Case {
    ChestType type;
    int minRandom, maxRandom;
    int fewest, most;  // pickups thrown
    std::function<bool(GameObject&)> isLoot;
  } cases[] = {
      {ChestType::money, 3, 6, 3, 5, [](GameObject& o) { return o.GetComponent<Coin>() != nullptr; }},
      {ChestType::gems, 2, 3, 2, 2, [](GameObject& o) { return o.GetComponent<Diamond>() != nullptr; }},
      {ChestType::heal, 4, 4, 4, 4,  // an empty range throws its lower bound
       [](GameObject& o) {
         HealingOrb* orb = o.GetComponent<HealingOrb>();
         return orb && orb->hpHeal >= 1.f && orb->hpHeal <= 5.f;
       }},
      {ChestType::material, 5, 2, 5, 5,
       [](GameObject& o) {
         CollectableItem* item = o.GetComponent<CollectableItem>();
         return item && item->itemType == CollectableItems::Herb;
       }},
      {ChestType::money, 1, 2, 1, 1, [](GameObject& o) { return o.GetComponent<Coin>() != nullptr; }},
      {ChestType::gems, 0, 0, 0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(int(c.type)) + ", " + std::to_string(c.minRandom) + " to " +
                 std::to_string(c.maxRandom));
    GameRun run;
    run.Play(2.f);
    Chest* chest = MapChest(run);
    ASSERT_NE(chest, nullptr);
    // The map's own chest is reconfigured before it is opened. The collectable type matters to the
    // material row, which expects herbs.
    chest->chestType = c.type;
    chest->collectableType = CollectableItems::Herb;
    chest->minRandom = c.minRandom;
    chest->maxRandom = c.maxRandom;
    chest->Interract();
    run.Play(2.8f);
    const int n = static_cast<int>(chest->_collectList.size());
    EXPECT_GE(n, c.fewest);
    EXPECT_LE(n, c.most);
    for (const Ref<Collectable>& piece : chest->_collectList) {
      ASSERT_TRUE(piece);
      EXPECT_TRUE(c.isLoot(piece->gameObject()));
    }
    // A single piece forms no ring: it ends at the chest's own position, with neither the sideways
    // distance nor the 3 units of height.
    if (n == 1) {
      const Vector3 p = chest->_collectList[0]->transform().position(), at = chest->transform().position();
      EXPECT_NEAR(p.x, at.x, 1e-3);
      EXPECT_NEAR(p.y, at.y, 1e-3);
      EXPECT_NEAR(p.z, at.z, 1e-3);
    }
  }
}

// The policy is static and outlives a run, so the destructor puts it back to Grant even when a
// failed ASSERT leaves the test early. It sets Grant whatever the policy was before.
struct RewardedVideos {
  explicit RewardedVideos(RewardedPolicy p) { OVManager::rewardedPolicy = p; }
  ~RewardedVideos() { OVManager::rewardedPolicy = RewardedPolicy::Grant; }
};

TEST(Chests, AChestAskingForAVideoOpensOnlyWhenItWasWatched) {
  GameRun run;
  run.Play(2.f);
  Chest* chest = MapChest(run);
  ASSERT_NE(chest, nullptr);
  chest->adType = AdType::rewardAd;
  {
    RewardedVideos refused(RewardedPolicy::Deny);
    chest->Interract();
    run.Play(2.5f);
    // A refused video leaves no trace: the chest can still be used, nothing is thrown and the flag
    // is not stored, which is what makes the second attempt possible.
    EXPECT_TRUE(chest->isInteractable);
    EXPECT_TRUE(chest->_collectList.empty());
    EXPECT_FALSE(run.data()->GetBool(chest->FlagKey(chest->chestID)));
  }
  // The guard's scope has ended, so the policy is Grant again for this attempt.
  chest->Interract();  // tried again, now watched
  run.Play(2.5f);
  EXPECT_FALSE(chest->isInteractable);
  EXPECT_FALSE(chest->_collectList.empty());
  EXPECT_TRUE(run.data()->GetBool(chest->FlagKey(chest->chestID)));
}

}  // namespace
}  // namespace fs
