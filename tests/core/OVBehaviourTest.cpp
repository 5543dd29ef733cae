// The component base: registry slots, the single-instance rule, the trash container and the
// quit-aware destruction hook.
#include <gtest/gtest.h>

#include "core/Game.h"
#include "core/OVBootstrapper.h"
#include "core/OvVectorExtensions.h"
#include "platform/publisher/OVManager.h"
#include "platform/runtime/World.h"

namespace fs {

// A manager that keeps its own Instance through InitSingleton.
class LabelBoard : public OVBehaviour {
 public:
  static inline Ref<LabelBoard> Instance;
  void Awake() override {
    OVBehaviour::Awake();
    // The first board to wake takes the slot. A later one finds it filled, logs the warning and
    // leaves Instance as it was.
    InitSingleton(Instance);
  }
};

// Counts its own clean-ups in a static, so the total outlives any single World and carries over
// between tests unless it is reset.
class CleanUp : public OVBehaviour {
 public:
  static inline int cleanUps = 0;
  void OnDestroyNotQuitting() override { ++cleanUps; }
};

namespace {

TEST(OVBehaviour, SecondSingleInstanceManagerWarnsAndTheFirstStays) {
  World world;
  Log::Capture log;
  // Instance is compared below without a world step, so Awake has to run inside AddComponent.
  auto* first = world.CreateObject("Labels")->AddComponent<LabelBoard>();
  auto* second = world.CreateObject("Labels (1)")->AddComponent<LabelBoard>();
  EXPECT_EQ(log.Count(Log::Level::Warning, "Huh... it seems you have two instance of LabelBoard."), 1);
  EXPECT_EQ(LabelBoard::Instance.Get(), first);
  EXPECT_TRUE(Ref<LabelBoard>(second));  // alive, just not registered
}

TEST(OVBehaviour, RegistrySlotsTakeTheLastWriterAndThePublisherRootFromItsInstance) {
  World world;
  OVBootstrapper::ExecuteOVManager(world);
  auto* a = world.CreateObject("GameA")->AddComponent<Game>();
  EXPECT_EQ(OVBehaviour::game(), a);
  // Unlike InitSingleton, a registry slot is simply overwritten: the second Game replaces the
  // first with both still alive.
  auto* b = world.CreateObject("GameB")->AddComponent<Game>();
  EXPECT_EQ(OVBehaviour::game(), b);
  EXPECT_EQ(OVBehaviour::GAME.Get(), b);
  EXPECT_EQ(OVBehaviour::ovManager(), OVManager::instance.Get());
  ASSERT_NE(OVBehaviour::ovManager(), nullptr);
  // Down-casting to a type the registered object is not gives nothing.
  EXPECT_EQ(OVBehaviour::game<LabelBoard>(), nullptr);
}

TEST(OVBehaviour, ClearTrashTwiceLeavesExactlyOneEmptyTrash) {
  World world;
  auto* game = world.CreateObject("Game")->AddComponent<Game>();
  game->ClearTrash();
  // The coin gives the next clear something to remove. The clear after that follows in the same
  // frame, before any step has run.
  world.CreateObject("Coin", game->trash.Get());
  game->ClearTrash();
  game->ClearTrash();
  world.Step(0.02f);
  Transform& root = game->transform();
  ASSERT_EQ(root.childCount(), 1);
  EXPECT_EQ(root.GetChild(0)->name(), "Trash");
  EXPECT_EQ(root.GetChild(0)->childCount(), 0);
  // The field must point at the Trash that survived, since later spawns are parented through it.
  EXPECT_EQ(game->trash.Get(), root.GetChild(0));
}

TEST(OVBehaviour, QuittingNeverRunsOnDestroyNotQuittingPlayDoes) {
  CleanUp::cleanUps = 0;
  {
    World world;
    world.CreateObject("A")->AddComponent<CleanUp>();
    // An inactive object is included so that quitting is checked for it as well as for the active
    // one.
    world.CreateObject("B")->AddComponent<CleanUp>()->gameObject().SetActive(false);
    GameObject* played = world.CreateObject("C");
    played->AddComponent<CleanUp>();
    // Destruction during play counts at once: the expectation follows with no step between. This
    // is the one clean-up the test allows.
    world.Destroy(played);
    EXPECT_EQ(CleanUp::cleanUps, 1);
    world.Quit();
  }
  // Read after the closing brace has destroyed the world, so neither Quit nor the teardown may add
  // to the count.
  EXPECT_EQ(CleanUp::cleanUps, 1);
}

TEST(OVBehaviour, DelayedCallbackCountsGameTime) {
  World world;
  auto* c = world.CreateObject("A")->AddComponent<CleanUp>();
  int runs = 0;
  c->InvokeCallback(0.05f, [&] { ++runs; });
  // Two steps reach 0.04 s, short of the 0.05 s delay. The third reaches 0.06 s and fires the
  // callback.
  world.Step(0.02f);
  world.Step(0.02f);
  EXPECT_EQ(runs, 0);
  world.Step(0.02f);
  EXPECT_EQ(runs, 1);
}

TEST(OVBehaviour, VectorHelpersFlattenOntoTheGround) {
  // ToFlattened zeroes the height of a 3D vector, while ToFlatVector3XZ moves a 2D vector's y into
  // z, so (4, 5) becomes (4, 0, 5).
  Vector3 f = OvVectorExtensions::ToFlattened({1, 2, 3});
  Vector3 g = OvVectorExtensions::ToFlatVector3XZ({4, 5});
  EXPECT_EQ(f, Vector3(1, 0, 3));
  EXPECT_EQ(g, Vector3(4, 0, 5));
}

}  // namespace
}  // namespace fs
