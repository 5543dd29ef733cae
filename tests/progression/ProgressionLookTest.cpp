// How progression looks from the game camera at 540x960: the HUD's level bar and counters, the talent
// tab that level 2 opens and a talent's pop-up (closed with their buttons), the burst of a level-up, a
// chest's loot thrown out around it, and the exit portal's screen with the doubled loot. With FS_PROGRESSION_LOOK set
// to a folder, the frames are also written there as PNGs for a look. Skips, saying why, where no GL context can be
// made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LabelManager.h"
#include "core/Map.h"
#include "core/MenuGame.h"
#include "core/MenuRewardPortal.h"
#include "core/Portal.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/CamTPS.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "progression/Chest.h"
#include "progression/ExperienceManager.h"
#include "progression/MenuInventory.h"
#include "progression/MoneyManager.h"
#include "progression/ScreenOpeners.h"
#include "progression/TalentPopUp.h"
#include "progression/TalentSlot.h"
#include "support/GameRun.h"
#include "support/LookFrame.h"

namespace fs {
namespace {

// A finger's tap on a button: down at its centre for a frame, then up.
void Tap(GameRun& run, Button& button) {
  const Vector2 at = button.gameObject().GetComponent<RectTransform>()->screenRect().center();
  Input& input = run.world.GetModule<Input>();
  input.PointerDown(7, at);
  run.world.Step(1.f / 60.f);
  input.PointerUp(7, at);
  run.world.Step(1.f / 60.f);
  run.world.Step(1.f / 60.f);
}

TEST(ProgressionLook, ALevelUpBurstsAndAChestThrowsItsLootAround) {
  Look look("FS_PROGRESSION_LOOK");
  if (!look.skip.empty()) GTEST_SKIP() << look.skip;
  ASSERT_TRUE(look.gl.rendererError().empty()) << look.gl.rendererError();
  GameRun run;
  if (CamTPS* camera = OVBehaviour::cam<CamTPS>()) camera->enableSlowMotion = false;
  run.Play(2.f);
  MoneyManager::Instance->AddCoins(1250, false);
  MoneyManager::Instance->AddGems(35, false);
  run.Play(1.5f);                      // the floating figures are gone
  look.Shoot(run, "progression-hud");  // the window's first frame of new panels and glyphs is not complete
  run.world.Step(1.f / 60.f);
  LookFrame before = look.Shoot(run, "progression-hud");

  // Level 2 opens the talents over the paused game; a tap on the screen's close button plays on.
  auto* p = OVBehaviour::player<PlayerTPS>();
  p->GetXP(230.f);
  run.Play(1.1f);
  ExperienceManager* xp = LabelManager::Instance->experienceManager.Get();
  EXPECT_EQ(xp->currentLevel, 2);
  MenuInventory* inventory = ScreenOpeners::Instance->menuInventory.Get();
  ASSERT_TRUE(inventory->gameObject().activeInHierarchy());
  LookFrame talents = look.Shoot(run, "progression-talents-at-level-2");
  EXPECT_GT(talents.Differences(before), 100000);  // the screen over the road
  // A tap on the next health talent asks whether to buy it.
  TalentSlot* next = nullptr;
  for (TalentSlot* slot : inventory->gameObject().GetComponentsInChildren<TalentSlot>())
    if (slot->available && !next) next = slot;
  ASSERT_NE(next, nullptr);
  Tap(run, *next->bt);
  auto popUps = inventory->gameObject().GetComponentsInChildren<TalentPopUp>();
  ASSERT_EQ(popUps.size(), 1u) << "the pop-up shows";
  LookFrame popUp = look.Shoot(run, "progression-talent-pop-up");
  EXPECT_GT(popUp.Differences(talents), 5000);
  Tap(run, *popUps.front()->bClose);
  Tap(run, *inventory->bClose);
  EXPECT_FALSE(inventory->gameObject().activeInHierarchy());
  run.Play(1.2f);  // the remainder of the gain fills the new bar
  LookFrame back = look.Shoot(run, "progression-hud-level-2");
  // The next level's burst, on the running game.
  p->GetXP(450.f);
  run.Play(1.1f);
  LookFrame levelUp = look.Shoot(run, "progression-level-up");
  EXPECT_EQ(xp->currentLevel, 3);
  EXPECT_GT(levelUp.Differences(back), 2000);  // the burst around the bar's owner and the new figures

  auto chests = run.game()->map->gameObject().GetComponentsInChildren<Chest>(true);
  ASSERT_FALSE(chests.empty());
  Chest* chest = chests.front();
  const Vector3 at = chest->transform().position();
  p->controller->SetPosition(at + Vector3{0.f, 0.f, -9.f});
  p->controller->LookAt(at, 0.f);
  run.Play(1.f);
  LookFrame closed = look.Shoot(run, "progression-chest-closed");
  chest->Interract();
  run.Play(2.4f);
  LookFrame thrown = look.Shoot(run, "progression-chest-loot");
  EXPECT_GT(thrown.Differences(closed), 2000);

  // The exit portal's screen with the map's loot doubled after a video.
  Map* map = run.game()->map.Get();
  map->doubleGems = 12;
  map->doubleMoney = 340;
  map->_doubleItem = {"Co", "Ir", "Co", "Go"};
  Portal* way = map->portalsPoints.at(1).Get();
  way->Unlock();
  p->controller->SetPosition(way->transform().position());
  run.Play(1.f);
  MenuRewardPortal* screen = run.game()->menuGame->menuReward.Get();
  ASSERT_TRUE(screen->gameObject().activeInHierarchy());
  screen->Reward();  // headless videos are granted
  run.Play(4.f);     // every line has appeared and counted up
  look.Shoot(run, "progression-doubled-loot");
  run.world.Step(1.f / 60.f);
  LookFrame doubled = look.Shoot(run, "progression-doubled-loot");
  EXPECT_GT(doubled.Differences(thrown), 50000);
}

}  // namespace
}  // namespace fs
