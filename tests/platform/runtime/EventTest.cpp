// Events: safe with no listener, with listeners that remove themselves or others while raised, and
// with listeners whose owner is gone.
#include <gtest/gtest.h>

#include "platform/runtime/Event.h"
#include "platform/runtime/World.h"

namespace fs {
namespace {

TEST(Event, RaisingWithNoListenerDoesNothing) {
  Event<int> e;
  e.Invoke(3);
  EXPECT_EQ(e.listenerCount(), 0u);
}

TEST(Event, ListenersMayRemoveThemselvesOrOthersWhileRaised) {
  Event<> e;
  std::string calls;
  ListenerId second = 0;
  ListenerId first = e.AddListener([&] {
    calls += "1";
    e.RemoveListener(first);
    e.RemoveListener(second);
  });
  second = e.AddListener([&] { calls += "2"; });
  e.AddListener([&] {
    calls += "3";
    e.AddListener([&] { calls += "4"; });  // joins from the next raise on
  });
  e.Invoke();
  EXPECT_EQ(calls, "13");
  e.Invoke();
  EXPECT_EQ(calls, "1334");
  e.RemoveAllListeners();
  e.Invoke();
  EXPECT_EQ(calls, "1334");
}

TEST(Event, ListenerOfAGoneOwnerIsSkippedAndDropped) {
  World world;
  GameObject* owner = world.CreateObject("Listener");
  Event<int> e;
  int sum = 0;
  e.AddListener(owner, [&](int v) { sum += v; });
  e.Invoke(2);
  world.Destroy(owner);
  e.Invoke(5);
  EXPECT_EQ(sum, 2);
  EXPECT_EQ(e.listenerCount(), 0u);
}

}  // namespace
}  // namespace fs
