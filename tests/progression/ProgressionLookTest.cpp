// How progression looks from the game camera at 540x960: the HUD's level bar and counters, the burst
// of a level-up, and a chest's loot thrown out around it. With FS_PROGRESSION_LOOK set to a folder,
// the frames are also written there as PNGs for a look. Skips, saying why, where no GL context can be
// made.
#include <gtest/gtest.h>

#include <cstdlib>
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
#include "support/OffscreenGl.h"

namespace fs {
namespace {

struct Frame {
  std::vector<uint8_t> rgba;
  int Differences(const Frame& other) const {
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size() && i + 3 < other.rgba.size(); i += 4)
      n += std::abs(int(rgba[i]) - int(other.rgba[i])) + std::abs(int(rgba[i + 1]) - int(other.rgba[i + 1])) +
               std::abs(int(rgba[i + 2]) - int(other.rgba[i + 2])) >
           60;
    return n;
  }
};

struct Look {
  OffscreenGl gl;
  std::string skip;
  Look() {
    std::string error;
    if (!gl.Open(540, 960, error)) skip = "no GL context on the offscreen driver: " + error;
  }
  Frame Shoot(GameRun& run, const char* name) {
    Frame f;
    gl.Shoot(run.world, f.rgba, "FS_PROGRESSION_LOOK", name);
    return f;
  }
};

TEST(ProgressionLook, ALevelUpBurstsAndAChestThrowsItsLootAround) {
  Look look;
  if (!look.skip.empty()) GTEST_SKIP() << look.skip;
  ASSERT_TRUE(look.gl.rendererError().empty()) << look.gl.rendererError();
  GameRun run;
  if (CamTPS* camera = OVBehaviour::cam<CamTPS>()) camera->enableSlowMotion = false;
  run.Play(2.f);
  MoneyManager::Instance->AddCoins(1250, false);
  MoneyManager::Instance->AddGems(35, false);
  run.Play(1.5f);  // the floating figures are gone
  Frame before = look.Shoot(run, "progression-hud");

  auto* p = OVBehaviour::player<PlayerTPS>();
  p->GetXP(230.f);
  run.Play(1.1f);
  Frame levelUp = look.Shoot(run, "progression-level-up");
  EXPECT_EQ(LabelManager::Instance->experienceManager->currentLevel, 2);
  EXPECT_GT(levelUp.Differences(before), 2000);  // the burst around the bar's owner and the new figures

  auto chests = run.game()->map->gameObject().GetComponentsInChildren<Chest>(true);
  ASSERT_FALSE(chests.empty());
  Chest* chest = chests.front();
  const Vector3 at = chest->transform().position();
  p->controller->SetPosition(at + Vector3{0.f, 0.f, -9.f});
  p->controller->LookAt(at, 0.f);
  run.Play(1.f);
  Frame closed = look.Shoot(run, "progression-chest-closed");
  chest->Interract();
  run.Play(2.4f);
  Frame thrown = look.Shoot(run, "progression-chest-loot");
  EXPECT_GT(thrown.Differences(closed), 2000);
}

}  // namespace
}  // namespace fs
