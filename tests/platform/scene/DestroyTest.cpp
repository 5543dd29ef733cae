// Destruction: references read gone at once, memory is freed at the end of the frame, children go
// with their parent, and a delayed destroy waits for game time.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime/Log.h"
#include "support/Probe.h"
#include "support/Stepping.h"

namespace fs::test {
namespace {

using ::testing::ElementsAre;

// Follows objects from World::Destroy to the Step that frees them. Freed reports through a
// caller's bool when its destructor really runs, while Probe components write their life-cycle
// calls to a shared journal that TakeJournal returns and empties. Comparing the two separates the
// notifications, sent inside Destroy, from the release of memory. The last test turns to
// Instantiate and the pose a copy gets below a moved and scaled parent.
struct Freed : Component {
  bool* flag = nullptr;
  ~Freed() override {
    if (flag) *flag = true;
  }
};

struct Destroy : ::testing::Test {
  World world;
  // Empties the journal, which outlives a single test, so that entries from an earlier one cannot
  // leak in.
  void SetUp() override { TakeJournal(); }
};

TEST_F(Destroy, ReferencesGoAtOnceAndMemoryAtTheEndOfTheFrame) {
  GameObject* parent = world.CreateObject("Parent");
  GameObject* child = world.CreateObject("Child", &parent->transform());
  bool freed = false;
  child->AddComponent<Freed>()->flag = &freed;
  child->AddComponent<Probe>()->label = "child";
  Ref<GameObject> parentRef = parent;
  Ref<Probe> childProbe = child->GetComponent<Probe>();
  Ref<Transform> childTransform = &child->transform();
  // Lets the first activation and one round of steps pass, so the journal taken after Destroy
  // holds only what Destroy caused.
  world.Step(0.02f);
  TakeJournal();

  world.Destroy(parent);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childProbe);
  EXPECT_FALSE(childTransform);
  EXPECT_THAT(TakeJournal(), ElementsAre("child:OnDisable", "child:OnDestroy"));
  EXPECT_FALSE(freed);
  EXPECT_EQ(world.objectCount(), 0u);
  // Parent and child each wait to be freed, although neither counts as an object any more.
  EXPECT_EQ(world.pendingFrees(), 2u);

  world.Step(0.02f);
  EXPECT_TRUE(freed);
  EXPECT_EQ(world.pendingFrees(), 0u);
  EXPECT_TRUE(TakeJournal().empty());  // no step ran on the destroyed child
}

TEST_F(Destroy, DestroyedChildLeavesItsParentAtOnce) {
  GameObject* holder = world.CreateObject("Holder");
  for (int i = 0; i < 4; ++i) world.CreateObject("Row" + std::to_string(i), &holder->transform());
  // The second argument is the index of the first child to go, so Row1 to Row3 are destroyed. The
  // count is right without a Step in between.
  world.DestroyChildren(holder->transform(), 1);  // "every line after the first"
  ASSERT_EQ(holder->transform().childCount(), 1);
  EXPECT_EQ(holder->transform().GetChild(0)->name(), "Row0");
}

TEST_F(Destroy, DelayedDestroyWaitsForGameTime) {
  GameObject* g = world.CreateObject("Footprint");
  Ref<GameObject> ref = g;
  world.Destroy(g, 1.f);
  world.clock().timeScale = 0.5f;
  // At half speed each frame adds 0.01 s of game time. Frame 100 lands on about 1 s, where
  // rounding may leave it a hair short, so two more steps follow before the check.
  StepFrames(world, 99, 0.02f);  // 0.99 s of game time
  EXPECT_TRUE(ref);
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_FALSE(ref);
  // A delayed destroy of something already gone does nothing.
  GameObject* h = world.CreateObject("Twice");
  // The time scale is still 0.5, so the 20 frames below add 0.2 s and the delayed destroy does
  // come due after the object has gone.
  world.Destroy(h, 0.1f);
  world.Destroy(h);
  StepFrames(world, 20, 0.02f);
  EXPECT_EQ(world.objectCount(), 0u);
}

TEST_F(Destroy, OneComponentOnlyAndNeverTheTransform) {
  GameObject* g = world.CreateObject("A");
  auto* p = g->AddComponent<Probe>();
  p->label = "a";
  world.Step(0.02f);
  TakeJournal();
  world.Destroy(p);
  EXPECT_EQ(g->GetComponent<Probe>(), nullptr);
  EXPECT_THAT(TakeJournal(), ElementsAre("a:OnDisable", "a:OnDestroy"));
  world.Step(0.02f);
  // The one component left is the transform, which counts as a component too.
  EXPECT_EQ(g->components().size(), 1u);
  EXPECT_TRUE(TakeJournal().empty());

  Log::Capture log;
  world.Destroy(&g->transform());
  EXPECT_EQ(log.Count(Log::Level::Warning, "cannot destroy the transform of 'A'; destroy the object instead"), 1);
  EXPECT_TRUE(Ref<Transform>(&g->transform()));
}

TEST_F(Destroy, NeverCreatedComponentsGetNoDestructionStep) {
  GameObject* g = world.CreateObject("Inactive");
  // Must come before AddComponent: on an active object the probe would be created at once and
  // would then be owed its OnDestroy.
  g->SetActive(false);
  g->AddComponent<Probe>();
  world.Destroy(g);
  EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(Destroy, CopyKeepsWorldPoseAndNamesAndRemapsNothingOutside) {
  GameObject* parent = world.CreateObject("Holder");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* original = world.CreateObject("Crate");
  original->transform().SetPosition({1, 2, 3});
  world.CreateObject("Lid", &original->transform());

  // Passing true keeps the world pose: below a parent at x 10 with scale 2, the copy's local x
  // becomes (1 - 10) / 2 = -4.5 and its local scale 0.5.
  GameObject* kept = world.Instantiate(*original, &parent->transform(), true);
  EXPECT_EQ(kept->name(), "Crate");
  EXPECT_NEAR(Math::Distance(kept->transform().position(), {1, 2, 3}), 0.f, 1e-5f);
  EXPECT_NEAR(kept->transform().lossyScale().x, 1.f, 1e-6f);
  ASSERT_EQ(kept->transform().childCount(), 1);
  EXPECT_EQ(kept->transform().GetChild(0)->name(), "Lid");

  // Without the flag the local values are kept instead, so the same numbers now count from the
  // parent.
  GameObject* local = world.Instantiate(*original, &parent->transform());
  EXPECT_NEAR(Math::Distance(local->transform().localPosition(), {1, 2, 3}), 0.f, 1e-5f);

  GameObject* placed = world.Instantiate(*original, Vector3{5, 0, 5}, Math::Euler(0, 90, 0), &parent->transform());
  EXPECT_NEAR(Math::Distance(placed->transform().position(), {5, 0, 5}), 0.f, 1e-5f);
  EXPECT_NEAR(Math::Angle(placed->transform().rotation(), Math::Euler(0, 90, 0)), 0.f, 0.01f);
}

}  // namespace
}  // namespace fs::test
