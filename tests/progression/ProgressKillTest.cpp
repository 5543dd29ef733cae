// Outcomes of several stored values survive a kill of the program whole or not at all: a child
// process levels up from queued experience (or buys upgrades) on the real progress store, reports each
// finished outcome on a pipe, and is killed with SIGKILL at a random moment; after each restart every
// stored level has exactly its gems, every purchase its payment, and nothing reported is missing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/TempFolder.h"
#include "progression/Economy.h"
#include "progression/ProgressBatch.h"

namespace fs {
namespace {

int64_t GemsUpTo(int level) {  // paid in all on the way from level 1 to `level`
  int64_t gems = 0;
  for (int l = 2; l <= level; ++l) gems += 20 * l;
  return gems;
}

// The child: gains experience worth one to a few levels, plays it out frame by frame, and now and then
// pauses the application in the middle of a fill. Reports every level reached once it is stored.
[[noreturn]] void LevelUntilKilled(const std::string& folder, int ackFd) {
  signal(SIGPIPE, SIG_IGN);
  Log::SetEcho(false);
  test::Economy e(folder);
  if (!e.store().persistent()) _exit(3);
  e.Start();
  e.xp->onLevelUp.AddListener([ackFd](int level) {
    if (write(ackFd, &level, sizeof level) != sizeof level) _exit(0);
  });
  for (int round = 0;; ++round) {
    e.xp->RefreshExperience(Random::Range(50.f, 6000.f));
    for (int frame = 0; !e.xp->idle(); ++frame) {
      e.world.Step(1.f / 60.f);
      if (round % 3 == 0 && frame == 40) e.data->OnApplicationPause(true);
    }
  }
}

// The child: each step gains 1 iron and 10 coins and counts the step (one transaction), then on every
// other step buys a sword level for 1 iron and 10 coins. Reports each step once it is stored.
[[noreturn]] void BuyUntilKilled(const std::string& folder, int ackFd) {
  signal(SIGPIPE, SIG_IGN);
  Log::SetEcho(false);
  test::Economy e(folder);
  if (!e.store().persistent()) _exit(3);
  e.Start();
  for (int32_t step = e.store().GetInt("Steps") + 1;; ++step) {
    ProgressBatch gain;
    e.items->SaveItem(CollectableItems::Iron, 1, false, &gain);
    e.money->AddCoins(10, false, &gain);
    gain.SetRawInt("Steps", step);
    if (!gain.Commit()) _exit(4);
    if (step % 2 == 0 && !e.items->PayUpgrade({{CollectableItems::Iron, 1}, {CollectableItems::Coin, 10}}, "Sword"))
      _exit(5);
    if (write(ackFd, &step, sizeof step) != sizeof step) _exit(0);
  }
}

// Runs `child` in a process killed after a random number of reports, then checks the store with
// `check(store, lastReported)`.
void KillRounds(uint32_t seed, int rounds, int mostReports, const std::function<void(const std::string&, int)>& child,
                const std::function<void(KeyValueStore&, int32_t)>& check) {
  test::TempFolder dir;
  Random::InitState(seed);
  int32_t reported = 0;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const int killAfter = Random::Range(1, mostReports);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      Random::InitState(seed + static_cast<uint32_t>(round) + 1);
      child(dir.path(), fds[1]);
    }
    close(fds[1]);
    int reports = 0;
    int32_t value = 0;
    while (read(fds[0], &value, sizeof value) == sizeof value) {
      reported = value;
      if (++reports == killAfter) kill(pid, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself: " << status;
    auto store = KeyValueStore::OpenFolder(dir.path());
    ASSERT_TRUE(store->persistent());
    check(*store, reported);
  }
}

TEST(ProgressKill, ALevelIsStoredWithItsGemsOrNotAtAll) {
  KillRounds(20261226, 8, 60, LevelUntilKilled, [](KeyValueStore& store, int32_t reported) {
    const int level = store.GetInt("ShadeLevel1", 1);
    EXPECT_GE(level, reported);  // every level reported is there
    EXPECT_EQ(store.GetInt("PLAYERGEMS1"), GemsUpTo(level));
    const float xp = store.GetFloat("ShadeXP1");
    EXPECT_GE(xp, 0.f);
    EXPECT_LT(xp, 200.f * static_cast<float>(level));
  });
}

TEST(ProgressKill, APurchaseIsStoredWithItsPaymentOrNotAtAll) {
  int kills = 0;
  KillRounds(20261227, 8, 400, BuyUntilKilled, [&kills](KeyValueStore& store, int32_t reported) {
    ++kills;
    const int steps = store.GetInt("Steps");
    EXPECT_GE(steps, reported);
    const int iron = store.GetInt("Item_Iron1");
    const int levels = store.GetInt("Consumable_Level_Sword1", -1) + 1;
    // Every other step bought one; a kill between a step's gain and its purchase loses that purchase
    // (the next run goes on from the following step), so each kill so far may have cost one.
    EXPECT_LE(levels, steps / 2);
    EXPECT_GE(levels, steps / 2 - kills);
    EXPECT_EQ(iron + levels, steps);  // each gain once, each payment with its level
    EXPECT_EQ(store.GetInt("PLAYERCOINS1"), 10 * iron);
  });
}

}  // namespace
}  // namespace fs
