// The publisher root: continuations and reward answers arrive exactly once, analytics notices are
// logged in order, and the configuration's switches gate what they name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/AResourcesManager.h"
#include "platform/publisher/OVManager.h"
#include "platform/runtime/World.h"

namespace fs {
namespace {

struct Publisher : ::testing::Test {
  World world;
  // Must stay declared below world, because members are initialised in declaration order and this
  // initialiser uses it.
  OVManager* ov = world.CreateObject("OVManager")->AddComponent<OVManager>();
  // The policy and the prompt switch are static and outlast the fixture, so they are put back here
  // or the next test would inherit them.
  void TearDown() override {
    OVManager::rewardedPolicy = RewardedPolicy::Grant;
    OVManager::askPlayer = false;
  }
};

TEST_F(Publisher, InterstitialRunsItsContinuationOnceAtOnce) {
  int runs = 0;
  ov->RequestInterstitial([&] { ++runs; });
  EXPECT_EQ(runs, 1);
  // The continuation has already run inside the request. The step would expose a second, delayed
  // call.
  world.Step(0.1f);
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(ov->IsInterstitialShowing());
}

TEST_F(Publisher, RewardedVideosAnswerByPolicyOrByThePrompt) {
  std::vector<bool> answers;
  auto ask = [&] { ov->RequestRewardedVideo([&](bool ok) { answers.push_back(ok); }); };
  // Alternate starts with a grant, so three requests give true, false, true. The final false comes
  // from Deny.
  OVManager::rewardedPolicy = RewardedPolicy::Alternate;
  ask();
  ask();
  ask();
  OVManager::rewardedPolicy = RewardedPolicy::Deny;
  ask();
  EXPECT_THAT(answers, ::testing::ElementsAre(true, false, true, false));

  // With a prompt the player decides, once; a second request while it is open fails at once.
  answers.clear();
  std::function<void(bool)> pending;
  // The prompt only stores the answer function, which keeps the request open until the test calls
  // pending.
  ov->rewardedPrompt = [&](std::function<void(bool)> answer) { pending = answer; };
  OVManager::askPlayer = true;
  ask();
  EXPECT_TRUE(ov->IsRewardedVideoShowing());
  // This request is refused while the first is still waiting, so its false is recorded ahead of
  // the first one's true.
  ask();
  EXPECT_THAT(answers, ::testing::ElementsAre(false));
  pending(true);
  // The request was settled by the call before, so this second answer must add nothing to the
  // list.
  pending(false);
  EXPECT_THAT(answers, ::testing::ElementsAre(false, true));
  EXPECT_FALSE(ov->IsRewardedVideoShowing());
}

TEST_F(Publisher, AnalyticsNoticesAreLoggedInOrder) {
  Log::Capture log;
  ov->GameStarted(3);
  ov->GameFinished(false, 0);
  ov->CustomEvent(11, 2);
  std::vector<std::string> lines;
  // rfind with position 0 matches only at the start of the text, so this keeps the analytics lines
  // and drops whatever else was logged.
  for (auto& l : log.lines())
    if (l.text.rfind("[OVAnalytics]", 0) == 0) lines.push_back(l.text);
  EXPECT_THAT(lines, ::testing::ElementsAre("[OVAnalytics] game_started {\"level\":3}",
                                            "[OVAnalytics] game_finished {\"completed\":false,\"score\":0}",
                                            "[OVAnalytics] custom_event_11 {\"amount\":2}"));
}

TEST_F(Publisher, ConfigurationSwitchesGateFeaturesAndDebugLogs) {
  EXPECT_TRUE(ov->SoundMusicEnabled());  // no configuration: everything on
  OVConfig config;
  config.SoundMusic = false;
  // The manager refers to this object and does not copy it, which is why the activeLogs change
  // further down works without assigning config again.
  ov->config = &config;
  EXPECT_FALSE(ov->SoundMusicEnabled());
  EXPECT_TRUE(ov->SoundEffectEnabled());

  Log::Capture log;
  // A default configuration leaves this log category off, so the message is dropped until
  // activeLogs names it.
  AResourcesManager::DebugLog("hidden");
  config.activeLogs = ActiveLogs::GUResourceLoad;
  AResourcesManager::DebugLog("shown");
  EXPECT_EQ(log.Count("[GameUtils - Ressource Loader] hidden"), 0);
  EXPECT_EQ(log.Count("[GameUtils - Ressource Loader] shown"), 1);
}

}  // namespace
}  // namespace fs
