// A set is durable against a kill of the process when it returns: a child process writes in a loop
// and acknowledges each step on a pipe, is killed with SIGKILL at a random moment, and every step it
// acknowledged must be found after reopening, in a file that passes the full consistency check.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/TempFolder.h"

namespace fs {
namespace {

constexpr int kKeys = 20;  // keys of each type, rewritten in turn
constexpr int kStepsPerRound = 1000000;

std::string Key(char type, int64_t step) { return type + std::to_string(step % kKeys); }

// The child: writes step after step (an int, a float and a string each), acknowledging every step
// once all three sets have returned. Never returns.
[[noreturn]] void WriteUntilKilled(const std::string& folder, int64_t first, int ackFd) {
  signal(SIGPIPE, SIG_IGN);
  Log::SetEcho(false);
  auto store = KeyValueStore::OpenFolder(folder);
  if (!store->persistent()) _exit(3);
  for (int64_t step = first;; ++step) {
    bool ok = store->SetInt(Key('i', step), static_cast<int32_t>(step));
    ok = store->SetFloat(Key('f', step), static_cast<float>(step)) && ok;  // exact below 2^24
    ok = store->SetString(Key('s', step), std::to_string(step)) && ok;
    if (!ok) _exit(4);
    // Its clock runs one second per 50 steps, so kills also land in the store's timed checkpoints.
    if (step % 50 == 0) store->Tick(static_cast<double>(step - first) / 50.0);
    if (write(ackFd, &step, sizeof step) != sizeof step) _exit(0);
  }
}

TEST(StoreKill, EveryAcknowledgedWriteSurvivesSigkill) {
  test::TempFolder dir;
  Random::InitState(20240611);
  std::vector<int64_t> lastAcked(kKeys, -1);  // per key index, the last step the child acknowledged
  int64_t acknowledged = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const int killAfter = Random::Range(1, 4000);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteUntilKilled(dir.path(), int64_t{round} * kStepsPerRound, fds[1]);
    }
    close(fds[1]);
    int acks = 0;
    int64_t step = 0;
    while (read(fds[0], &step, sizeof step) == sizeof step) {
      lastAcked[step % kKeys] = step;
      if (++acks == killAfter) kill(child, SIGKILL);
    }
    acknowledged += acks;
    close(fds[0]);  // the pipe ends when the child is gone: every acknowledgement was read
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself: " << status;

    auto store = KeyValueStore::OpenFolder(dir.path());
    ASSERT_TRUE(store->persistent());
    EXPECT_TRUE(store->CheckIntegrity());
    for (int k = 0; k < kKeys; ++k) {
      if (lastAcked[k] < 0) continue;
      const int64_t acked = lastAcked[k];
      // The child may have written one step more than it acknowledged, never less.
      EXPECT_GE(store->GetInt(Key('i', k), -1), acked) << "int key " << k;
      EXPECT_GE(store->GetFloat(Key('f', k), -1.f), static_cast<float>(acked)) << "float key " << k;
      EXPECT_GE(std::stoll(store->GetString(Key('s', k), "-1")), acked) << "string key " << k;
    }
  }
  RecordProperty("acknowledgedSteps", std::to_string(acknowledged));
}

// The child: writes the same step under three keys in one batch, again and again. Never returns.
[[noreturn]] void WriteBatchesUntilKilled(const std::string& folder, int ackFd) {
  signal(SIGPIPE, SIG_IGN);
  Log::SetEcho(false);
  auto store = KeyValueStore::OpenFolder(folder);
  if (!store->persistent()) _exit(3);
  for (int32_t step = 1;; ++step) {
    if (!store->SetMany({{"ZONE1", "Zone" + std::to_string(step)}, {"MAP1", step}, {"PORTAL1", step}})) _exit(4);
    if (write(ackFd, &step, sizeof step) != sizeof step) _exit(0);
  }
}

TEST(StoreKill, ABatchIsStoredWholeOrNotAtAll) {
  test::TempFolder dir;
  Random::InitState(20261226);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const int killAfter = Random::Range(1, 2000);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      WriteBatchesUntilKilled(dir.path(), fds[1]);
    }
    close(fds[1]);
    int acks = 0;
    int32_t step = 0, acked = 0;
    while (read(fds[0], &step, sizeof step) == sizeof step) {
      acked = step;
      if (++acks == killAfter) kill(child, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself: " << status;

    auto store = KeyValueStore::OpenFolder(dir.path());
    ASSERT_TRUE(store->persistent());
    int32_t map = store->GetInt("MAP1", -1);
    EXPECT_GE(map, acked);
    EXPECT_EQ(store->GetInt("PORTAL1", -1), map);
    EXPECT_EQ(store->GetString("ZONE1"), "Zone" + std::to_string(map));
  }
}

}  // namespace
}  // namespace fs
