// How progression looks from the game camera at 540x960: the HUD's level bar and counters, the burst
// of a level-up, and a chest's loot thrown out around it. With FS_PROGRESSION_LOOK set to a folder,
// the frames are also written there as PNGs for a look. Skips, saying why, where no GL context can be
// made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LabelManager.h"
#include "core/Map.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/CamTPS.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "progression/Chest.h"
#include "progression/ExperienceManager.h"
#include "progression/MoneyManager.h"
#include "support/GameRun.h"
#include "support/LookFrame.h"

namespace fs {
namespace {

TEST(ProgressionLook, ALevelUpBurstsAndAChestThrowsItsLootAround) {
  Look look("FS_PROGRESSION_LOOK");
  if (!look.skip.empty()) GTEST_SKIP() << look.skip;
  ASSERT_TRUE(look.gl.rendererError().empty()) << look.gl.rendererError();
  GameRun run;
  if (CamTPS* camera = OVBehaviour::cam<CamTPS>()) camera->enableSlowMotion = false;
  run.Play(2.f);
  MoneyManager::Instance->AddCoins(1250, false);
  MoneyManager::Instance->AddGems(35, false);
  run.Play(1.5f);  // the floating figures are gone
  LookFrame before = look.Shoot(run, "progression-hud");

  auto* p = OVBehaviour::player<PlayerTPS>();
  p->GetXP(230.f);
  run.Play(1.1f);
  LookFrame levelUp = look.Shoot(run, "progression-level-up");
  EXPECT_EQ(LabelManager::Instance->experienceManager->currentLevel, 2);
  EXPECT_GT(levelUp.Differences(before), 2000);  // the burst around the bar's owner and the new figures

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
}

}  // namespace
}  // namespace fs
