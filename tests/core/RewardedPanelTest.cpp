// In the window a rewarded video asks the player on the "Bonus" panel, and the answer arrives once.
#include <gtest/gtest.h>

#include "core/OVBootstrapper.h"
#include "platform/publisher/OVManager.h"
#include "platform/publisher/RewardedPanel.h"
#include "platform/resources/ResourceStore.h"
#include "support/UiTestDriver.h"

namespace fs {
namespace {

// Boots the main scene, switches the manager to asking mode and requests a video twice, accepting
// once and declining once. Both callbacks append to the same list, so an answer given twice or too
// early shows up as a wrong list.
TEST(RewardedPanel, AsksThePlayerAndAnswersOnce) {
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/content");
  World world;
  OVBootstrapper::ExecuteOVManager(world);
  store.LoadScene(world, "Scenes/Main");
  test::UiTestDriver ui(world);
  ui.Frames(2);
  OVManager::askPlayer = true;
  std::vector<bool> answers;
  OVManager::instance->RequestRewardedVideo([&](bool ok) { answers.push_back(ok); });
  ui.Frames(1);
  EXPECT_TRUE(ui.Shown("Canvas/Bonus/Panel"));
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(ui.Tap("Canvas/Bonus/Panel/Box/Accept"));
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(ui.Shown("Canvas/Bonus/Panel"));

  OVManager::instance->RequestRewardedVideo([&](bool ok) { answers.push_back(ok); });
  ui.Frames(1);
  EXPECT_TRUE(ui.Tap("Canvas/Bonus/Panel/Box/Decline"));
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  // The flag is static and outlives this world; left on, requests in later tests of the same
  // process would wait for a tap.
  OVManager::askPlayer = false;
}

}  // namespace
}  // namespace fs
