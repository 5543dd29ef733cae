// Scenarios on the game's own content: a fresh install walks the first road and is taught by its
// tutorial steps in order; in the village the player takes, completes and claims both quests by
// talking to Kaito and Hana (Hana's lanterns broken in the forest); a zone portal opens its chapter screen,
// whose first mission is played to its star.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/Map.h"
#include "core/Portal.h"
#include "enemies/BreakableItem.h"
#include "enemies/Enemy.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/publisher/OVManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "progression/CollectableManager.h"
#include "progression/MoneyManager.h"
#include "quests/ChapterManager.h"
#include "quests/Conversation.h"
#include "quests/MissionSO.h"
#include "quests/QuestGiver.h"
#include "quests/QuestManager.h"
#include "quests/Shuriken.h"
#include "quests/Tutorial.h"
#include "support/GameRun.h"
#include "support/UiTestDriver.h"
#include "world/PopupFeedback.h"

namespace fs {
namespace {

const char* kTutorials = "Canvas/MenuGame/Tutorials/";

struct Scenario : GameRun {
  test::UiTestDriver ui{world};
  Scenario() { OVManager::rewardedPolicy = RewardedPolicy::Grant; }
  PlayerTPS* player() const { return OVBehaviour::player<PlayerTPS>(); }
  PlayerControllerTPS* controller() const { return player()->controller.Get(); }
  GameObject* Find(const std::string& path) const { return ui.Find(path); }
  void Frames(int n) { ui.Frames(n); }
  void Seconds(float s) { ui.Frames(static_cast<int>(s * 60.f + 0.5f)); }
  void StandAt(const Vector3& p) {
    controller()->SetPosition(p);
    Seconds(0.2f);
  }
  Conversation* Talk() const {
    ConversationManager* m = ConversationManager::Instance.Get();
    return m && m->transform().childCount() > 0 ? m->transform().GetChild(0)->gameObject().GetComponent<Conversation>()
                                                : nullptr;
  }
};

TEST(PlayScenario, AFreshInstallIsTaughtTheFirstRoadsStepsInOrderAndNeverFrozen) {
  Scenario run;
  run.Seconds(2.f);
  ASSERT_EQ(run.game()->map->mapID, 0);
  const std::vector<std::string> steps{"Move", "Attack", "Lock", "Jump", "Jutsu", "AutoAttack"};
  std::vector<std::string> seen;
  auto look = [&] {
    for (const std::string& s : steps)
      if (run.ui.Shown(kTutorials + ("Tuto" + s + "/Card")) ||
          (s == "AutoAttack" && run.ui.Shown("Player/AutoAttacker") && !seen.empty() && seen.back() == "Jutsu"))
        if (std::find(seen.begin(), seen.end(), s) == seen.end()) seen.push_back(s);
  };
  run.Find("Player/AutoAttacker")->SetActive(false);  // the step switches it on
  look();
  ASSERT_EQ(seen, std::vector<std::string>{"Move"});
  // Walk up the road, pressing what each step teaches when it shows.
  run.ui.input().KeyDown("W");
  int stoppedFrames = 0;
  // The road's bandits wait beyond the last lesson.
  for (int frame = 0; frame < 60 * 20 && seen.size() < steps.size(); ++frame) {
    run.Frames(1);
    const size_t before = seen.size();
    look();
    if (seen.size() != before) {
      const std::string& s = seen.back();
      if (s == "Attack") run.ui.PressKey("K");
      if (s == "Jump") {
        run.ui.PressKey("Space");
        run.ui.input().KeyDown("A");  // over to the sensei beside the road
      }
      if (s == "Jutsu") {
        run.ui.input().KeyUp("A");
        run.Seconds(0.5f);
        EXPECT_FALSE(run.controller()->canMove);  // held until the taught sign
        run.ui.PressKey("1");
        EXPECT_TRUE(run.controller()->canMove);
      }
    }
    stoppedFrames = run.controller()->canMove ? 0 : stoppedFrames + 1;
    ASSERT_LT(stoppedFrames, 120) << "the player stands frozen after " << seen.back();
  }
  run.ui.input().KeyUp("W");
  EXPECT_EQ(seen, steps);
  EXPECT_GT(run.player()->transform().position().z, 60.f);
  EXPECT_TRUE(run.controller()->canMove);
  EXPECT_FALSE(run.Find(std::string(kTutorials) + "TutoSlab/Card")->activeSelf());  // another map's step
}

// Talks to a character standing at `where` and answers yes (E) until the pop-up opens.
void TalkAndAccept(Scenario& run, const Vector3& where, int yeses) {
  run.StandAt(where + Vector3{0.f, 0.5f, -20.f});  // out of reach first
  run.StandAt(where + Vector3{0.f, 0.5f, -3.f});
  run.ui.PressKey("E");
  ASSERT_NE(run.Talk(), nullptr) << "no conversation";
  run.Seconds(2.1f);
  for (int i = 0; i < yeses; ++i) {
    run.ui.PressKey("E");
    run.Seconds(1.1f);
  }
}

TEST(PlayScenario, BothVillageQuestsAreTakenCompletedAndClaimedThroughTheirGivers) {
  Scenario run;
  run.Seconds(1.f);
  run.game()->LoadMap("Hub", 0, 0);
  run.Seconds(1.f);
  QuestManager* quests = QuestManager::Instance.Get();
  ASSERT_NE(quests, nullptr);
  const Vector3 kaito{-10.f, 0.2f, 0.f}, hana{10.f, 0.2f, 0.f};

  // Kaito: three bubbles, the last one's yes opens the pop-up; accept there.
  TalkAndAccept(run, kaito, 3);
  ASSERT_TRUE(run.ui.Shown("Canvas/MenuGame/Quests/PopUp"));
  run.ui.PressKey("E");  // Accept
  EXPECT_EQ(quests->currentQuest, "QuestSmithIron");
  EXPECT_TRUE(run.ui.Shown("Canvas/MenuGame/Quests/QuestButton"));
  run.ui.PressKey("Q");  // the trackers: Iron and Coin
  EXPECT_TRUE(run.ui.Shown("Canvas/MenuGame/Quests/Trackers"));
  EXPECT_EQ(run.ui.TextOf("Canvas/MenuGame/Quests/Trackers/Tracker/Amounts"), "0/3");
  run.Seconds(2.5f);
  EXPECT_FALSE(run.ui.Shown("Canvas/MenuGame/Quests/Trackers"));  // they close by themselves

  // Talking to Hana while holding Kaito's quest plays her other-quest talk: no yes.
  TalkAndAccept(run, hana, 0);
  EXPECT_EQ(run.ui.Shown("Canvas/MenuGame/Conversations/HanaOther/Answers/YesFree") ||
                run.ui.Shown("Canvas/MenuGame/Conversations/HanaOther/Answers/Yes"),
            false);
  run.ui.PressKey("Escape");

  // The iron and coins come: the quest is done and the bubble shows.
  MoneyManager::Instance->AddCoins(100, false);
  CollectableManager::Instance->SaveItem(CollectableItems::Iron, 3, false);
  run.Seconds(0.1f);
  EXPECT_EQ(run.data()->GetQuestStatus("QuestSmithIron"), QuestStatus::Done);
  EXPECT_TRUE(run.ui.Shown("Canvas/MenuGame/Quests/Bubble"));
  TalkAndAccept(run, kaito, 1);
  ASSERT_TRUE(run.ui.Shown("Canvas/MenuGame/Quests/PopUp/Card/Claim"));
  run.ui.PressKey("E");  // Claim
  EXPECT_EQ(run.data()->GetQuestStatus("QuestSmithIron"), QuestStatus::Claimed);
  EXPECT_EQ(MoneyManager::Instance->playerCoins, 300);
  EXPECT_EQ(CollectableManager::GetCount(CollectableItems::Gear), 2);
  EXPECT_FALSE(quests->HasQuest());

  // Hana's lanterns light up in the forest once her quest is taken.
  TalkAndAccept(run, hana, 2);
  run.ui.PressKey("E");
  ASSERT_EQ(quests->currentQuest, "QuestForestLanterns");
  run.game()->LoadMap("Forest", 0, 0);
  run.Seconds(1.f);
  // The player walks up to each, faces it and strikes: it breaks, and counts when the broken lantern
  // goes 3 s later. (The forest's fighters are out of the way: a strike would turn to them.)
  for (Enemy* e : run.game()->map->enemies.Live()) run.world.Destroy(&e->gameObject());
  for (int i = 0; i < 3; ++i) {
    Ref<GameObject> lantern(run.Find("Lantern" + std::to_string(i)));
    ASSERT_TRUE(lantern);
    ASSERT_TRUE(lantern->activeSelf());
    const Vector3 at = lantern->transform().position();
    run.StandAt(Vector3{at.x, 0.2f, at.z - 1.6f});
    run.controller()->motor()->SetRotation(Math::LookRotation({0.f, 0.f, 1.f}));
    run.ui.PressKey("K");
    run.Seconds(0.5f);
    ASSERT_TRUE(lantern);
    EXPECT_TRUE(lantern->GetComponent<BreakableItem>()->_broken);
    EXPECT_EQ(run.data()->GetQuestSpecialRequirement("QE_ForestLanterns"), i);
    run.Seconds(BreakableItem::kGoneSeconds);
    EXPECT_FALSE(lantern);
    EXPECT_EQ(run.data()->GetQuestSpecialRequirement("QE_ForestLanterns"), i + 1);
  }
  EXPECT_EQ(run.data()->GetQuestSpecialRequirement("QE_ForestLanterns"), 3);
  EXPECT_EQ(run.data()->GetQuestStatus("QuestForestLanterns"), QuestStatus::Done);
  // Leaving the forest counts nothing more.
  run.game()->LoadMap("Hub", 0, 0);
  run.Seconds(1.f);
  EXPECT_EQ(run.data()->GetQuestSpecialRequirement("QE_ForestLanterns"), 3);
  TalkAndAccept(run, hana, 1);
  run.ui.PressKey("E");
  EXPECT_EQ(run.data()->GetQuestStatus("QuestForestLanterns"), QuestStatus::Claimed);
  EXPECT_EQ(MoneyManager::Instance->playerGems, 15);
  EXPECT_EQ(run.data()->GetQuestSpecialRequirement("QE_ForestLanterns"), 0);
}

TEST(PlayScenario, AZonePortalsChapterPlaysItsFirstMissionToItsStarThenPagesToTheNext) {
  Scenario run;
  run.Seconds(1.f);
  run.game()->LoadMap("Hub", 0, 0);
  run.Seconds(1.f);
  Portal* forest = run.game()->map->portalsPoints[1].Get();
  forest->Unlock();
  run.StandAt(forest->transform().position() + Vector3{0.f, 0.5f, 0.f});
  ChapterManager* chapter = ChapterManager::Instance.Get();
  ASSERT_TRUE(chapter->IsOpen());
  EXPECT_EQ(run.ui.TextOf("Canvas/MenuGame/Chapter/Screen/TopPad/Zone"), "Whispering Woods");
  EXPECT_EQ(run.ui.TextOf("Canvas/MenuGame/Chapter/Screen/MissionName"), "Gather spirit herbs");
  EXPECT_FALSE(run.ui.Shown("Canvas/MenuGame/Chapter/Screen/Next"));
  EXPECT_FALSE(run.ui.Shown("Canvas/MenuGame/Chapter/Screen/Previous"));
  run.ui.Tap("Canvas/MenuGame/Chapter/Screen/Play");
  run.Seconds(1.5f);
  EXPECT_FALSE(chapter->IsOpen());
  EXPECT_EQ(run.game()->currentZone, "Forest");
  ASSERT_NE(run.player()->currentMission.Get(), nullptr);
  EXPECT_EQ(run.player()->currentMission->name(), "MissionForestA");
  // The spirit herbs of that mission are on the map; another mission's bandits are not.
  EXPECT_NE(run.Find("SpiritHerb0"), nullptr);
  EXPECT_EQ(run.Find("RoutBandit0"), nullptr);
  // The player walks onto each herb in turn: the third completes the mission.
  MissionSO* herbs = run.player()->currentMission.Get();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(herbs->missionComplete);
    GameObject* herb = run.Find("SpiritHerb" + std::to_string(i));
    ASSERT_NE(herb, nullptr);
    run.StandAt(herb->transform().position() + Vector3{0.f, 0.5f, 0.f});
    run.Seconds(2.f);
    // The first material ever opens the feedback pop-up, which holds the world until OK.
    if (PopupFeedback* popup = PopupFeedback::InHud(); popup && popup->gameObject().activeInHierarchy()) {
      ASSERT_EQ(i, 0);
      popup->ClickOK();
      run.Seconds(0.5f);
    }
    EXPECT_EQ(herbs->currentcompletion, i + 1);
  }
  EXPECT_TRUE(herbs->missionComplete);
  EXPECT_EQ(run.progress().GetInt("MissionForestAComplete"), 1);
  // Back in the village, the chapter shows the first star and pages on to the second mission.
  run.game()->LoadMap("Hub", 0, 0);
  run.Seconds(1.f);
  forest = run.game()->map->portalsPoints[1].Get();
  forest->Unlock();
  run.StandAt(forest->transform().position() + Vector3{0.f, 0.5f, 0.f});
  chapter = ChapterManager::Instance.Get();
  ASSERT_TRUE(chapter->IsOpen());
  ASSERT_FALSE(chapter->shurikens.empty());
  EXPECT_TRUE(chapter->shurikens[0]->obtained);
  EXPECT_FALSE(chapter->shurikens[1]->obtained);
  ASSERT_TRUE(run.ui.Shown("Canvas/MenuGame/Chapter/Screen/Next"));
  run.ui.Tap("Canvas/MenuGame/Chapter/Screen/Next");
  run.Seconds(0.5f);
  EXPECT_EQ(run.ui.TextOf("Canvas/MenuGame/Chapter/Screen/MissionName"), "Rout the bandits");
  run.ui.Tap("Canvas/MenuGame/Chapter/Screen/Play");
  run.Seconds(1.5f);
  ASSERT_NE(run.player()->currentMission.Get(), nullptr);
  EXPECT_EQ(run.player()->currentMission->name(), "MissionForestB");
  EXPECT_NE(run.Find("RoutBandit0"), nullptr);
  EXPECT_EQ(run.Find("SpiritHerb0"), nullptr);
}

}  // namespace
}  // namespace fs
