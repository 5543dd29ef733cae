// Scenarios on the real content: the bandit pack of the first road notices the player walking up,
// chases, hurts it, dies to strikes and opens the portal it guards; the attack controls strike; the
// test arena fills with fifty bandits that all come for the player; Hana's lanterns in the forest wait
// for her quest and count when broken.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "combat/BattleManager.h"
#include "core/Portal.h"
#include "enemies/EnemyStage.h"
#include "enemies/EnemyUnit.h"
#include "enemies/RoamBehaviour.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "quests/QuestManager.h"
#include "support/UiTestDriver.h"

namespace fs {
namespace {

std::vector<EnemyUnit*> Units(Map& m) {
  std::vector<EnemyUnit*> out;
  for (Enemy* e : m.enemies.Live())
    if (auto* u = dynamic_cast<EnemyUnit*>(e)) out.push_back(u);
  return out;
}

TEST(EnemyScenario, TheFirstRoadPackNoticesChasesHurtsDiesAndOpensThePortal) {
  EnemyStage stage;
  Game* game = stage.game();
  ASSERT_EQ(game->currentZone, "ImperialRoad");
  Map* map = game->map.Get();
  Portal* exit = map->portalsPoints[1].Get();
  ASSERT_TRUE(exit->_isLocked);
  ASSERT_EQ(exit->enemies.size(), 3u);
  Text* hint = exit->textToUnlock.Get();
  ASSERT_TRUE(hint);
  EXPECT_EQ(hint->text, "3 enemies left");
  // The guards wait asleep in their pack, out of the map's list until it wakes.
  std::vector<EnemyUnit*> bandits;
  for (const Ref<Enemy>& e : exit->enemies) bandits.push_back(dynamic_cast<EnemyUnit*>(e.Get()));
  ASSERT_EQ(bandits.size(), 3u);
  EXPECT_TRUE(Units(*map).empty());
  for (EnemyUnit* b : bandits) EXPECT_FALSE(b->target);

  // The player walks up the road until the pack notices it.
  Input& input = stage.world.GetModule<Input>();
  input.SetPadStick(PadStick::Left, {0.f, 1.f});
  auto noticed = [&] {
    int n = 0;
    for (EnemyUnit* b : bandits) n += bool(b->target);
    return n;
  };
  float packStart = bandits.front()->transform().position().z;  // the pack's near edge
  for (EnemyUnit* b : bandits) packStart = std::min(packStart, b->transform().position().z);
  for (int i = 0; i < 60 * 15 && noticed() < 3; ++i) stage.Play(1.f / 60.f);
  input.SetPadStick(PadStick::Left, {0.f, 0.f});
  ASSERT_EQ(noticed(), 3);
  EXPECT_LT(stage.playerPosition().z, packStart - 14.f);  // noticed from afar, well before the pack

  // They come and swing; each blow that lands takes the bandit's damage of 1.
  float before = stage.PlayerHealth();
  for (int i = 0; i < 60 * 8 && stage.PlayerHealth() >= before; ++i) stage.Play(1.f / 60.f);
  float lost = before - stage.PlayerHealth();
  EXPECT_GE(lost, 1.f);
  EXPECT_FLOAT_EQ(lost, std::round(lost));
  for (EnemyUnit* b : bandits) EXPECT_NE(b->enemyState, EnemyState::Sleep);

  // Strikes: the player turns to the nearest bandit and presses attack.
  BattleManager* battle = stage.player()->battleManager.Get();
  ASSERT_TRUE(battle);
  std::vector<std::string> hints;
  for (int i = 0; i < 400 && map->EnemiesLeft() > 0; ++i) {
    EnemyUnit* next = nullptr;
    for (EnemyUnit* b : bandits)
      if (b->isAlive && (!next || Math::Distance(b->transform().position(), stage.playerPosition()) <
                                      Math::Distance(next->transform().position(), stage.playerPosition())))
        next = b;
    Vector3 to = next->transform().position() - stage.playerPosition();
    to.y = 0.f;
    stage.motor()->SetRotation(Math::LookRotation(to));
    int left = map->EnemiesLeft();
    battle->Attack();
    stage.Play(0.25f);  // the strike lands during its animation
    if (map->EnemiesLeft() < left) hints.push_back(hint->text);
  }
  EXPECT_EQ(map->EnemiesLeft(), 0);
  EXPECT_EQ(hints, (std::vector<std::string>{"2 enemies left", "1 enemies left", "0 enemies left"}));
  EXPECT_FALSE(exit->_isLocked);
  // The bodies sink, dissolve and are gone 4.5 s of game time after their death (the last kill's
  // slow motion stretches that in real time).
  stage.Play(8.f);
  for (EnemyUnit* b : bandits) EXPECT_FALSE(b->gameObject().activeSelf());
}

// The attack button, its key and its pad button each start a strike that hurts the bandit in front
// of the player.
TEST(EnemyScenario, TheAttackButtonItsKeyAndItsPadButtonStrikeTheBanditInFront) {
  EnemyStage stage;
  test::UiTestDriver ui(stage.world);
  stage.PlacePlayer({-20, 0, 40});
  stage.player()->invincible = true;
  EnemyUnit* bandit = stage.Spawn("EN_Bandit", {-20, 0, 42}, Stand, 180);
  stage.Play(0.2f);
  const std::string attack = "Canvas/MenuGame/Controls/Attack";
  enum class Way { Tap, Key, Pad };
  for (Way way : {Way::Tap, Way::Key, Way::Pad}) {
    SCOPED_TRACE(static_cast<int>(way));
    Vector3 to = bandit->transform().position() - stage.playerPosition();
    to.y = 0.f;
    stage.motor()->SetRotation(Math::LookRotation(to));
    float before = bandit->health;
    if (way == Way::Tap) {
      EXPECT_TRUE(ui.Tap(attack));
    } else if (way == Way::Key) {
      ui.PressKey("K");
    } else {
      ui.PressPad("X");
    }
    stage.Play(0.3f);  // the strike lands on its animation's key frame
    EXPECT_LT(bandit->health, before);
  }
}

TEST(EnemyScenario, TheArenaSendsFiftyBanditsAtThePlayer) {
  EnemyStage stage;
  stage.game()->LoadMap("Arena", 0, 0);
  stage.Play(1.5f);
  Map* map = stage.game()->map.Get();
  ASSERT_EQ(stage.game()->currentZone, "Arena");
  std::vector<EnemyUnit*> bandits = Units(*map);
  ASSERT_EQ(bandits.size(), 50u);
  EXPECT_EQ(map->EnemiesLeft(), 50);
  stage.Play(3.f);
  int close = 0, busy = 0;
  for (EnemyUnit* b : bandits) {
    close += Math::Distance(b->transform().position(), stage.playerPosition()) < 8.f;
    busy += b->enemyState == EnemyState::Chase || b->enemyState == EnemyState::Attack;
  }
  EXPECT_EQ(busy, 50);
  EXPECT_GE(close, 10);
}

// The forest's three lanterns are off until Hana's quest is taken (also on a later visit); a broken
// lantern counts once, when it goes, however often it is hit; one broken just before the map is left
// counts nothing, and is back on the next visit.
TEST(EnemyScenario, TheForestLanternsWaitForHanasQuestAndEachBrokenOneCountsOnce) {
  EnemyStage stage;
  auto lanterns = [&] {
    std::vector<BreakableItem*> out;
    for (BreakableItem* b : stage.game()->map->gameObject().GetComponentsInChildren<BreakableItem>(true))
      if (b->gameObject().name().rfind("Lantern", 0) == 0) out.push_back(b);
    return out;
  };
  auto count = [&] { return stage.data()->GetQuestSpecialRequirement("QE_ForestLanterns"); };
  stage.game()->LoadMap("Forest", 0, 0);
  stage.Play(1.f);
  ASSERT_EQ(lanterns().size(), 3u);
  for (BreakableItem* l : lanterns()) EXPECT_FALSE(l->gameObject().activeSelf());

  QuestManager* quests = QuestManager::Instance.Get();
  ASSERT_TRUE(quests);
  Quest* hana = quests->GetQuest("QuestForestLanterns");
  ASSERT_TRUE(hana);
  quests->AcceptQuest(*hana);
  stage.Play(0.1f);
  for (BreakableItem* l : lanterns()) EXPECT_TRUE(l->gameObject().activeSelf());

  BreakableItem* first = lanterns()[0];
  first->TakeDamage(5);
  first->TakeDamage(5);
  EXPECT_EQ(count(), 0);  // it counts when the broken lantern goes
  stage.Play(BreakableItem::kGoneSeconds + 0.1f);
  EXPECT_EQ(count(), 1);
  ASSERT_EQ(lanterns().size(), 2u);

  lanterns()[0]->TakeDamage(5);
  stage.game()->LoadMap("Forest", 0, 0);  // left before it went
  stage.Play(1.f);
  EXPECT_EQ(count(), 1);
  ASSERT_EQ(lanterns().size(), 3u);  // all three are back, lit while the quest is held
  for (BreakableItem* l : lanterns()) EXPECT_TRUE(l->gameObject().activeSelf());
}

}  // namespace
}  // namespace fs
