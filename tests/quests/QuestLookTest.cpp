// How the quest pieces look at 540x960 from the game camera: a conversation in the village, the quest
// pop-up, the quest button with its trackers, the chapter screen, a tutorial card with its mask, and
// the shrines around the tree. With FS_QUESTS_LOOK set to a folder, the frames are also written there
// as PNGs. Skips, saying why, where no GL context can be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Game.h"
#include "core/Map.h"
#include "core/Portal.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/storage/KeyValueStore.h"
#include "player/CamTPS.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "quests/ChapterManager.h"
#include "quests/QuestManager.h"
#include "support/GameRun.h"
#include "support/LookFrame.h"
#include "support/UiTestDriver.h"

namespace fs {
namespace {

TEST(QuestLook, TheVillageTalksGivesQuestsAndOpensChapters) {
  Look look("FS_QUESTS_LOOK");
  if (!look.skip.empty()) GTEST_SKIP() << look.skip;
  ASSERT_TRUE(look.gl.rendererError().empty()) << look.gl.rendererError();
  GameRun run;
  test::UiTestDriver ui{run.world};
  if (CamTPS* camera = OVBehaviour::cam<CamTPS>()) camera->enableSlowMotion = false;
  auto seconds = [&](float s) { ui.Frames(static_cast<int>(s * 60.f + 0.5f)); };
  seconds(2.5f);
  LookFrame road = look.Shoot(run, "quests-tutorial-card");  // the first road's "Move" card
  EXPECT_TRUE(ui.Shown("Canvas/MenuGame/Tutorials/TutoMove/Card"));

  // Ten missions complete: ten lit shrines, and the tree in bloom.
  for (const char* zone : {"Forest", "Islands"})
    for (char m : std::string("ABCDE")) run.progress().SetInt(std::string("Mission") + zone + m + "Complete", 1);
  run.game()->LoadMap("Hub", 0, 0);
  seconds(1.f);
  PlayerTPS* p = OVBehaviour::player<PlayerTPS>();
  p->controller->SetPosition({-30.f, 0.5f, 22.f});
  p->controller->LookAt({-30.f, 0.f, 40.f}, 0.f);
  seconds(1.5f);
  LookFrame shrines = look.Shoot(run, "quests-shrines");
  EXPECT_TRUE(ui.Shown("Hub/Map0/Anchors/Anchor_Obstacles_0/ShrineTree/Tree/Petals") ||
              run.world.Find("Petals")->activeSelf());

  // Kaito's talk.
  p->controller->SetPosition({-10.f, 0.7f, -20.f});
  seconds(0.2f);
  p->controller->SetPosition({-10.f, 0.7f, -3.f});
  p->controller->LookAt({-10.f, 0.f, 0.f}, 0.f);
  seconds(0.3f);
  ui.PressKey("E");
  seconds(2.6f);
  LookFrame talk = look.Shoot(run, "quests-conversation");
  EXPECT_GT(talk.Differences(shrines), 2000);
  for (int i = 0; i < 3; ++i) {
    ui.PressKey("E");
    seconds(1.4f);
  }
  LookFrame popUp = look.Shoot(run, "quests-pop-up");
  ASSERT_TRUE(ui.Shown("Canvas/MenuGame/Quests/PopUp"));
  ui.PressKey("E");  // accept
  seconds(0.5f);
  ui.PressKey("Q");  // the trackers
  seconds(0.4f);
  LookFrame trackers = look.Shoot(run, "quests-tracker");
  EXPECT_TRUE(ui.Shown("Canvas/MenuGame/Quests/Trackers"));
  EXPECT_GT(trackers.Differences(popUp), 2000);

  // The forest's chapter screen with its first mission done.
  run.progress().SetInt("MissionForestAComplete", 1);
  Portal* forest = run.game()->map->portalsPoints[1].Get();
  forest->Unlock();
  p->controller->SetPosition(forest->transform().position() + Vector3{0.f, 0.5f, 0.f});
  seconds(0.5f);
  ASSERT_TRUE(ChapterManager::Instance->IsOpen());
  ui.Tap("Canvas/MenuGame/Chapter/Screen/Next");
  seconds(1.2f);
  LookFrame chapter = look.Shoot(run, "quests-chapter");
  EXPECT_EQ(ChapterManager::Instance->currentMission, 1);
  EXPECT_GT(chapter.Differences(trackers), 20000);
  (void)road;
}

}  // namespace
}  // namespace fs
