// The quest engine: statuses through accept, completion and claim, counters by event key, which
// switch-offs count, and what a claim pays.
#include <gtest/gtest.h>

#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "quests/QuestFixture.h"
#include "quests/QuestTriggerEvent.h"

namespace fs::test {
namespace {

// ---- statuses

struct StatusCase {
  // Copied into instaShowRewardsOnCompletion before Begin, it decides whether completion opens the
  // claim pop-up by itself or the test has to open it.
  bool instaShow;
  bool preHeld;  // the materials are already held when the quest is accepted
};

// Runs one flow for the four pairs of flags, so completion is found both by the delayed check
// after accepting and by a direct check, with and without instant rewards.
class QuestStatusFlow : public ::testing::TestWithParam<StatusCase> {};

TEST_P(QuestStatusFlow, NotStartedToClaimedThroughTheStore) {
  const StatusCase c = GetParam();
  QuestWorld w;
  w.quests->instaShowRewardsOnCompletion = c.instaShow;
  w.Begin();
  EXPECT_EQ(w.Stored("QuestSmithIron"), QuestStatus::NotStarted);
  if (c.preHeld) w.GiveSmithMaterials();

  w.quests->AcceptQuest(w.Q("QuestSmithIron"));
  // This holds even when the materials are already there, because accepting leaves the check for
  // kAcceptCheckDelay later.
  EXPECT_EQ(w.Stored("QuestSmithIron"), QuestStatus::InProgress);
  EXPECT_EQ(w.data->GetCurrentQuest(), "QuestSmithIron");
  w.Play(QuestManager::kAcceptCheckDelay + 0.1f);
  if (!c.preHeld) {
    EXPECT_EQ(w.Stored("QuestSmithIron"), QuestStatus::InProgress);  // nothing held yet
    w.GiveSmithMaterials();
    // The check scheduled by accepting has already run and found nothing held, so the test asks
    // for another one itself.
    w.quests->CheckQuestStatus();
  }
  EXPECT_EQ(w.Stored("QuestSmithIron"), QuestStatus::Done);
  EXPECT_TRUE(w.quests->currentQuestCompleted);
  w.Play(0.1f);
  // With instant rewards the claim pop-up opens by itself; otherwise the giver's bubble shows.
  EXPECT_EQ(w.popUpObject->activeSelf(), c.instaShow);
  // Without instant rewards the pop-up is still closed; opening it here lets the same Claim call
  // serve the four cases.
  if (!c.instaShow) w.quests->SetUpQuestPopUp("QuestSmithIron");
  ASSERT_TRUE(w.popUpObject->activeSelf());
  EXPECT_EQ(w.popUp->_quest, "QuestSmithIron");

  w.popUp->Claim();
  EXPECT_EQ(w.Stored("QuestSmithIron"), QuestStatus::Claimed);
  EXPECT_EQ(w.data->GetCurrentQuest(), "");
  EXPECT_FALSE(w.quests->HasQuest());
  EXPECT_EQ(w.money->playerCoins, 300);  // 100 paid, 300 paid out
  EXPECT_EQ(w.Count(CollectableItems::Iron), 0);
  EXPECT_EQ(w.Count(CollectableItems::Gear), 2);
  EXPECT_FALSE(w.popUpObject->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Quests, QuestStatusFlow,
                         ::testing::Values(StatusCase{false, false}, StatusCase{false, true}, StatusCase{true, false},
                                           StatusCase{true, true}));

// Having nothing to fulfil does not skip the delayed check. The two plays bracket it: at 1.9 s the
// quest is still in progress, and at 2.1 s it is done.
TEST(QuestEngine, AQuestWithoutRequirementsIsDoneTwoSecondsAfterItIsAccepted) {
  QuestWorld w;
  Quest q;
  q.Id = "Free";
  w.quests->QuestList = {q};
  w.Begin();
  w.quests->AcceptQuest(w.Q("Free"));
  w.Play(1.9f);
  EXPECT_EQ(w.Stored("Free"), QuestStatus::InProgress);
  w.Play(0.2f);
  EXPECT_EQ(w.Stored("Free"), QuestStatus::Done);
}

TEST(QuestEngine, AStoredCurrentQuestMissingFromTheListIsNoCurrentQuest) {
  QuestWorld w;
  w.data->SetCurrentQuest("q_removed");
  // Capturing starts before Begin, so the message is caught whether it comes from starting the
  // manager or from its first check.
  Log::Capture log;
  w.Begin();
  w.Play(QuestManager::kFirstCheckDelay + 0.5f);  // the first check finds no quest to test
  EXPECT_FALSE(w.quests->HasQuest());
  EXPECT_TRUE(log.Contains("the stored current quest 'q_removed' is not in the quest list"));
}

TEST(QuestEngine, AStoredStatusOutsideTheEnumerationReadsNotStarted) {
  QuestWorld w;
  // Written as a raw integer under the status key, because SetQuestStatus takes the enumeration.
  // It is stored before Begin so that the manager finds it when it starts.
  w.data->SetInt("Queststatus_QuestSmithIron", 7);
  w.Begin();
  EXPECT_EQ(w.Q("QuestSmithIron").questStatus, QuestStatus::NotStarted);
}

// ---- counters and triggers

struct TriggerWorld : QuestWorld {
  GameObject* lantern = nullptr;
  QuestTriggerEvent* trigger = nullptr;
  // Brings the quest to the wanted status before the lantern exists. NotStarted accepts nothing
  // and InProgress comes from accepting; Done and Claimed are accepted first and then written
  // straight to the store, so the counter stays at 0 and no reward is paid.
  explicit TriggerWorld(QuestStatus status) {
    Begin();
    if (status != QuestStatus::NotStarted) Accept("QuestForestLanterns");
    if (status != QuestStatus::NotStarted && status != QuestStatus::InProgress)
      data->SetQuestStatus("QuestForestLanterns", status);
    lantern = world.CreateObject("Lantern");
    // The lantern hangs under the map so that a case can take it away through its parent.
    lantern->transform().SetParent(&map->transform());
    trigger = lantern->AddComponent<QuestTriggerEvent>();
    trigger->questID = "QuestForestLanterns";
    trigger->specialRequirementKey = "QE_ForestLanterns";
    Play(0.1f);
  }
};

// A lantern that goes by itself adds one. One that goes because its parent does, or after the quit
// notice, adds nothing, so changing maps or closing the game cannot advance a quest.
TEST(QuestTriggers, CountOnlyTheirOwnSwitchOffWhileTheQuestIsInProgress) {
  struct Case {
    const char* what;
    QuestStatus status;
    int expected;
    void (*act)(TriggerWorld&);
  };
  const Case cases[] = {
      {"switched off", QuestStatus::InProgress, 1, [](TriggerWorld& w) { w.lantern->SetActive(false); }},
      {"destroyed (an enemy's body)", QuestStatus::InProgress, 1, [](TriggerWorld& w) { w.world.Destroy(w.lantern); }},
      {"quest not started", QuestStatus::NotStarted, 0, [](TriggerWorld& w) { w.lantern->SetActive(false); }},
      {"quest done", QuestStatus::Done, 0, [](TriggerWorld& w) { w.lantern->SetActive(false); }},
      {"quest claimed", QuestStatus::Claimed, 0, [](TriggerWorld& w) { w.lantern->SetActive(false); }},
      {"parent switched off", QuestStatus::InProgress, 0, [](TriggerWorld& w) { w.map->SetActive(false); }},
      {"map replaced (parent destroyed)", QuestStatus::InProgress, 0, [](TriggerWorld& w) { w.world.Destroy(w.map); }},
      {"quitting", QuestStatus::InProgress, 0,
       [](TriggerWorld& w) {
         // The quit notice has to come first: the same switch-off without it counts one, as in the
         // first case.
         w.trigger->OnApplicationQuit();
         w.lantern->SetActive(false);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new world, so its counter starts at 0 and the expected value is the effect
    // of that one act.
    TriggerWorld w(c.status);
    c.act(w);
    w.Play(0.1f);
    EXPECT_EQ(w.Counter("QE_ForestLanterns"), c.expected);
  }
}

TEST(QuestTriggers, ThreeLanternsCompleteTheQuestAndTheClaimResetsTheCounter) {
  TriggerWorld w(QuestStatus::InProgress);
  GameObject* more[2];
  // Two more lanterns with the same quest and key join the one from TriggerWorld, making the three
  // that the quest requires.
  for (GameObject*& o : more) {
    o = w.world.CreateObject("Lantern");
    o->transform().SetParent(&w.map->transform());
    QuestTriggerEvent* t = o->AddComponent<QuestTriggerEvent>();
    t->questID = "QuestForestLanterns";
    t->specialRequirementKey = "QE_ForestLanterns";
  }
  w.Play(0.1f);
  w.lantern->SetActive(false);
  more[0]->SetActive(false);
  EXPECT_EQ(w.Stored("QuestForestLanterns"), QuestStatus::InProgress);
  // The third lantern is destroyed instead of switched off, and no time is played before the next
  // line, so the count from 2 to 3 must itself lead to Done.
  w.world.Destroy(more[1]);
  EXPECT_EQ(w.Stored("QuestForestLanterns"), QuestStatus::Done);  // the last count checks at once
  // The second argument multiplies the rewards: 1 pays the 15 gems and 2 herbs as listed.
  ASSERT_TRUE(w.quests->ClaimQuestRewards("QuestForestLanterns", 1));
  EXPECT_EQ(w.Counter("QE_ForestLanterns"), 0);
  EXPECT_EQ(w.money->playerGems, 15);
  EXPECT_EQ(w.Count(CollectableItems::Herb), 2);  // Exp is not paid
}

// ---- claims

TEST(QuestClaims, ADoubledClaimPaysTwiceAndTakesTheRequirementsOnce) {
  QuestWorld w;
  w.Begin();
  w.GiveSmithMaterials();
  // Raises the iron from 3 to 5 so that the remainder shows a single deduction: 5 - 3 = 2. The
  // coins go 100 - 100 + 2 × 300 = 600, and the gears 2 × 2 = 4.
  w.data->SetItemCount("Iron", 5);
  w.Accept("QuestSmithIron");
  ASSERT_TRUE(w.quests->ClaimQuestRewards("QuestSmithIron", 2));
  EXPECT_EQ(w.money->playerCoins, 600);
  EXPECT_EQ(w.Count(CollectableItems::Iron), 2);
  EXPECT_EQ(w.Count(CollectableItems::Gear), 4);
}

TEST(QuestClaims, ClaimingADoneQuestWhileAnotherIsCurrentKeepsTheCurrentOne) {
  QuestWorld w;
  w.Begin();
  w.GiveSmithMaterials();
  w.Accept("QuestSmithIron");
  ASSERT_EQ(w.Stored("QuestSmithIron"), QuestStatus::Done);
  w.Accept("QuestForestLanterns");  // replaces the current quest; the smith's stays Done
  ASSERT_EQ(w.quests->currentQuest, "QuestForestLanterns");

  // The pop-up is set up by quest id, so the claim must act on the smith's quest although the
  // lanterns' is current, and must leave the stored current quest alone.
  w.quests->SetUpQuestPopUp("QuestSmithIron");
  w.popUp->Claim();
  EXPECT_EQ(w.Stored("QuestSmithIron"), QuestStatus::Claimed);
  EXPECT_EQ(w.money->playerCoins, 300);
  EXPECT_EQ(w.quests->currentQuest, "QuestForestLanterns");
  EXPECT_EQ(w.data->GetCurrentQuest(), "QuestForestLanterns");
  EXPECT_EQ(w.Stored("QuestForestLanterns"), QuestStatus::InProgress);
}

// Each case starts from a quest that is Done and then spoils the claim in one way. The
// requirements are tested again at the claim, so a stored Done is not enough once the iron or
// coins are spent.
TEST(QuestClaims, AClaimThatNoLongerHoldsChangesNothing) {
  struct Case {
    const char* what;
    void (*before)(QuestWorld&);
  };
  const Case cases[] = {
      {"not done", [](QuestWorld& w) { w.data->SetQuestStatus("QuestSmithIron", QuestStatus::InProgress); }},
      {"iron spent after it was done", [](QuestWorld& w) { w.data->SetItemCount("Iron", 1); }},
      {"coins spent after it was done", [](QuestWorld& w) { w.money->PayCoins(50); }},
      {"already claimed", [](QuestWorld& w) { w.quests->ClaimQuestRewards("QuestSmithIron", 1); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QuestWorld w;
    w.Begin();
    w.GiveSmithMaterials();
    w.Accept("QuestSmithIron");
    ASSERT_EQ(w.Stored("QuestSmithIron"), QuestStatus::Done);
    c.before(w);
    // Read after the spoiling step, which changes these values itself: in the last case the quest
    // is already Claimed, with 300 coins, no iron and 2 gears.
    const QuestStatus status = w.Stored("QuestSmithIron");
    const int coins = w.money->playerCoins, iron = w.Count(CollectableItems::Iron),
              gear = w.Count(CollectableItems::Gear);
    // Capturing begins here so that the count of one warning covers the refused claim and nothing
    // from the setup.
    Log::Capture log;
    EXPECT_FALSE(w.quests->ClaimQuestRewards("QuestSmithIron", 1));
    EXPECT_EQ(log.CountLevel(Log::Level::Warning), 1);
    EXPECT_EQ(w.Stored("QuestSmithIron"), status);
    EXPECT_EQ(w.money->playerCoins, coins);
    EXPECT_EQ(w.Count(CollectableItems::Iron), iron);
    EXPECT_EQ(w.Count(CollectableItems::Gear), gear);
  }
}

TEST(QuestClaims, TheDoubledClaimsVideoAnsweringAfterAPlainClaimPaysNothingMore) {
  QuestWorld w;
  w.Begin();
  std::function<void(bool)> pending;
  OVManager::askPlayer = true;
  // Keeps the answer instead of giving it, which leaves the doubled claim waiting until the test
  // calls pending.
  w.ov->rewardedPrompt = [&](std::function<void(bool)> answer) { pending = std::move(answer); };
  w.GiveSmithMaterials();
  w.Accept("QuestSmithIron");
  w.quests->SetUpQuestPopUp("QuestSmithIron");
  w.popUp->ClaimX2();  // the video is still playing
  ASSERT_TRUE(pending);
  // The quest is still Done while the video is unanswered, so the pop-up can be set up again and
  // claimed plainly.
  w.quests->SetUpQuestPopUp("QuestSmithIron");
  w.popUp->Claim();
  ASSERT_EQ(w.money->playerCoins, 300);
  Log::Capture log;
  // The late yes attempts the doubled claim on a quest that is now Claimed, and the status check
  // at claim time turns it away.
  pending(true);
  OVManager::askPlayer = false;
  EXPECT_EQ(w.money->playerCoins, 300);
  EXPECT_EQ(w.Count(CollectableItems::Gear), 2);
  EXPECT_TRUE(log.Contains("quest 'QuestSmithIron' is not done; nothing is claimed"));
}

TEST(QuestClaims, TwoQuestsSharingACounterLoseItWhenTheFirstIsClaimed) {
  QuestWorld w;
  Quest a = QuestWorld::Lanterns(), b = QuestWorld::Lanterns();
  // The copy differs in its id alone, so both quests count under the same event key.
  b.Id = "Other";
  w.quests->QuestList = {a, b};
  w.Begin();
  // Storing the full count of 3 directly stands for three broken lanterns, so the check after
  // accepting finds the quest done.
  w.data->SetQuestSpecialRequirement("QE_ForestLanterns", 3);
  w.Accept("QuestForestLanterns");
  ASSERT_TRUE(w.quests->ClaimQuestRewards("QuestForestLanterns", 1));
  // The counter is stored by event key and not by quest, so this claim also takes the progress of
  // "Other" back to 0.
  EXPECT_EQ(w.Counter("QE_ForestLanterns"), 0);
}

}  // namespace
}  // namespace fs::test
