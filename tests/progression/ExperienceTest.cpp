// Experience and levels: the curve across several levels from one gain, the gems each level pays, the
// queue of gains, and what a pause of the application does to gains still playing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/Economy.h"

namespace fs {
namespace {

TEST(Experience, OneGainPlaysLevelByLevelAndEachLevelPaysItsGems) {
  struct Case {
    int level;
    float xp;
    std::vector<float> gains;
    int endLevel;
    float endXp;
    int gems;  // paid in all
  } cases[] = {
      {1, 150, {50}, 2, 0, 40},                  // equality levels up, no remainder
      {1, 150, {500}, 3, 50, 40 + 60},           // the remainder 450 passes the level-2 threshold of 400
      {1, 0, {2000}, 5, 0, 40 + 60 + 80 + 100},  // 200 + 400 + 600 + 800 exactly
      {4, 700, {99.5f}, 4, 799.5f, 0},
      {9, 0, {1800, 1}, 10, 1, 200},  // 9 x 200; the second gain waits its turn
      {1, 0, {0, -5}, 1, 0, 0},       // dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + " with " + std::to_string(c.xp));
    test::Economy e;
    e.data->SetInt("ShadeLevel", c.level);
    e.data->SetFloat("ShadeXP", c.xp);
    e.Start();
    for (float g : c.gains) e.xp->RefreshExperience(g);
    e.Play(12.f);
    EXPECT_TRUE(e.xp->idle());
    EXPECT_EQ(e.xp->currentLevel, c.endLevel);
    EXPECT_FLOAT_EQ(e.xp->currentXP, c.endXp);
    EXPECT_FLOAT_EQ(e.xp->currentXPMax, 200.f * static_cast<float>(c.endLevel));
    EXPECT_EQ(e.data->GetInt("ShadeLevel", 1), c.endLevel);
    EXPECT_FLOAT_EQ(e.data->GetFloat("ShadeXP"), c.endXp);
    EXPECT_EQ(e.money->playerGems, c.gems);
    EXPECT_EQ(e.data->GetPlayerGems(), c.gems);
  }
}

TEST(Experience, GainsPlayOneSecondEachInTheOrderCollected) {
  test::Economy e;
  e.Start();
  std::vector<int> levels;
  e.xp->onLevelUp.AddListener([&](int l) { levels.push_back(l); });
  e.xp->RefreshExperience(30);
  e.Play(0.2f);
  e.xp->RefreshExperience(250);  // waits for the first
  EXPECT_EQ(e.xp->_xpQueue.size(), 2u);
  e.Play(0.9f);  // the first fill has ended and is stored
  EXPECT_FLOAT_EQ(e.data->GetFloat("ShadeXP"), 30.f);
  EXPECT_TRUE(levels.empty());
  e.Play(1.f);  // the second reaches 200: level 2, its remainder 80 plays next
  EXPECT_EQ(levels, std::vector<int>{2});
  EXPECT_FLOAT_EQ(e.data->GetFloat("ShadeXP"), 0.f);
  e.Play(1.1f);
  EXPECT_FLOAT_EQ(e.data->GetFloat("ShadeXP"), 80.f);
  EXPECT_TRUE(e.xp->idle());
}

TEST(Experience, APauseAppliesEveryQueuedGainAtOnce) {
  for (float played : {0.f, 0.5f, 1.2f, 2.5f}) {
    SCOPED_TRACE("paused after " + std::to_string(played) + " s");
    test::Economy e;
    e.data->SetFloat("ShadeXP", 150);
    e.Start();
    e.xp->RefreshExperience(500);  // level 3 with 50, as above
    e.xp->RefreshExperience(20);
    e.Play(played);
    e.data->OnApplicationPause(true);
    EXPECT_TRUE(e.xp->idle());
    EXPECT_EQ(e.data->GetInt("ShadeLevel", 1), 3);
    EXPECT_FLOAT_EQ(e.data->GetFloat("ShadeXP"), 70.f);
    EXPECT_EQ(e.data->GetPlayerGems(), 100);
    e.Play(3.f);  // nothing is left to play, nothing is paid twice
    EXPECT_EQ(e.xp->currentLevel, 3);
    EXPECT_FLOAT_EQ(e.xp->currentXP, 70.f);
    EXPECT_EQ(e.data->GetPlayerGems(), 100);
  }
}

TEST(Experience, TheBarAndTheLevelTextFollowTheLevel) {
  test::Economy e;
  auto* fill = e.world.CreateObject("Fill", &e.hud->transform())->AddComponent<Image>();
  auto* text = e.world.CreateObject("Level", &e.hud->transform())->AddComponent<Text>();
  e.data->SetInt("ShadeLevel", 2);
  e.data->SetFloat("ShadeXP", 100);
  e.xp = nullptr;
  e.money = e.hud->AddComponent<MoneyManager>();
  e.xp = e.hud->AddComponent<ExperienceManager>();
  e.xp->fillXP = Ref<Image>(fill);
  e.xp->_textLevel = Ref<Text>(text);
  e.Play(0.1f);
  EXPECT_EQ(text->text, "Level 2");
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
  e.xp->RefreshExperience(300);
  e.Play(1.1f);
  EXPECT_EQ(text->text, "Level 3");
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.f);
}

TEST(Experience, AFreshStoreStartsAtLevelOneWithAnEmptyBar) {
  test::Economy e;
  e.Start();
  EXPECT_EQ(e.xp->currentLevel, 1);
  EXPECT_FLOAT_EQ(e.xp->currentXP, 0.f);
  EXPECT_FLOAT_EQ(e.xp->currentXPMax, 200.f);
}

}  // namespace
}  // namespace fs
