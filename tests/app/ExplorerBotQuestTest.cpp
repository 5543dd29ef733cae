// The explorer bot in the village: it talks to Kaito and Hana, takes their quests and claims them once
// they are done (Kaito's iron and coins are held already; Hana's lanterns counted), and reports it.
#include <gtest/gtest.h>

#include "app/ExplorerBot.h"
#include "core/DataManager.h"
#include "core/Game.h"
#include "platform/runtime/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "quests/QuestManager.h"
#include "support/GameRun.h"
#include "support/Stepping.h"

namespace fs {
namespace {

TEST(ExplorerBot, TakesAndClaimsBothVillageQuests) {
  Log::Capture log;
  auto progress = KeyValueStore::InMemory();
  progress->SetString("ZONE1", "Hub");
  progress->SetInt("MAP1", 0);
  progress->SetInt("PORTAL1", 0);
  progress->SetInt("Item_Iron1", 3);
  progress->SetInt("PLAYERCOINS1", 100);
  GameRun run(std::move(progress));
  ExplorerBot bot(run.world);
  StepSeconds(run.world, 60.f, 60.f);
  EXPECT_EQ(run.data()->GetQuestStatus("QuestSmithIron"), QuestStatus::Claimed) << bot.Summary();
  EXPECT_EQ(run.data()->GetQuestStatus("QuestForestLanterns"), QuestStatus::InProgress) << bot.Summary();
  // Hana's lanterns counted (in the forest): the bot comes back to claim.
  run.data()->SetQuestSpecialRequirement("QE_ForestLanterns", 3);
  QuestManager::Instance->CheckQuestStatus();  // as the last lantern's count does
  run.game()->LoadMap("Hub", 0, 0);
  StepSeconds(run.world, 40.f, 60.f);
  EXPECT_EQ(run.data()->GetQuestStatus("QuestForestLanterns"), QuestStatus::Claimed) << bot.Summary();
  EXPECT_EQ(bot.report().questsTaken, 2) << bot.Summary();
  EXPECT_EQ(bot.report().questsClaimed, 2) << bot.Summary();
  EXPECT_TRUE(log.Contains("[BOT] quest claimed: QuestSmithIron"));
  EXPECT_NE(bot.Summary().find("2 quests taken, 2 claimed"), std::string::npos) << bot.Summary();
}

}  // namespace
}  // namespace fs
