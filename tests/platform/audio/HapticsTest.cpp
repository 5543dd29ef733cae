// Haptics: a light impact goes to the pad's rumble when there is one, else to the log.
#include <gtest/gtest.h>

#include "platform/audio/Haptics.h"
#include "platform/runtime/Log.h"

namespace fs {
namespace {

TEST(Haptics, LightImpactRumblesThePadOrIsLogged) {
  Log::Capture log;
  Haptics::LightImpact();
  EXPECT_EQ(log.Count(Log::Level::Info, "haptics: light impact"), 1);

  int rumbles = 0;
  bool padPresent = true;
  Haptics::SetRumble([&](float strength, float seconds) {
    EXPECT_GT(strength, 0.f);
    EXPECT_GT(seconds, 0.f);
    ++rumbles;
    return padPresent;
  });
  Haptics::LightImpact();
  EXPECT_EQ(rumbles, 1);
  EXPECT_EQ(log.lines().size(), 1u);
  padPresent = false;  // the pad went away: the call is logged again
  Haptics::LightImpact();
  EXPECT_EQ(log.Count(Log::Level::Info, "haptics: light impact"), 2);
  Haptics::SetRumble(nullptr);
}

}  // namespace
}  // namespace fs
