// Missions: counting and completion, which marked objects a map keeps, the mission panel's refresh,
// the chapter screen's paging, and the shrines and tree of completed missions.
#include <gtest/gtest.h>

#include "core/DataManager.h"
#include "core/Map.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "quests/ChapterManager.h"
#include "quests/MissionObj.h"
#include "quests/MissionSO.h"
#include "quests/MissionUI.h"
#include "quests/Shuriken.h"

namespace fs::test {
namespace {

// Checks mission progress and the objects and screens that read it, on fixture missions loaded by
// letter. Progress is made by calling UpdateMission(), which changes the loaded mission, tells its
// listeners and writes to the key-value store. MissionWorld supplies the resources, the world and
// the clock, and serves both the plain tests and the chapter screen's own scene. Missions are
// completed before the screen opens or the shrines are made, and the checks then read the
// resulting stars, buttons, scale and listeners.
const std::string kFixtures = std::string(FS_SOURCE_DIR) + "/tests/fixtures/quests";

struct MissionWorld {
  // Declared before the world and so destroyed after it: the store still exists while the world's
  // objects are torn down.
  ResourceStore resources{kFixtures};
  World world;
  DataManager* data = world.CreateObject("DataManager")->AddComponent<DataManager>();
  KeyValueStore& store() { return world.GetModule<DeviceStorage>().store(); }
  // Tests call this again for the same letter and count on getting the same mission, with its
  // progress and listeners.
  MissionSO* M(char letter) { return resources.Load<MissionSO>(std::string("Missions/Mission") + letter); }
  // Three counts are enough to complete a fixture mission. Calling this twice for one letter would
  // count on to six, as counting does not stop at the target.
  void Complete(char letter) {
    for (int i = 0; i < 3; ++i) M(letter)->UpdateMission();
  }
  void Play(float seconds) {
    // Adding 0.5 rounds to the nearest whole step, so a product just under a whole number does not
    // lose one: 0.1 s gives 6 steps.
    for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i) world.Step(1.f / 60.f);
  }
};

// The world is a separate base, so that Chapter can use it without being a test fixture itself.
struct Missions : ::testing::Test, MissionWorld {};

TEST_F(Missions, CountingReachesTheTargetAndKeepsCountingPastIt) {
  MissionSO* m = M('A');
  int raised = 0;
  m->missionUpdate.AddListener([&] { ++raised; });
  m->UpdateMission();
  m->UpdateMission();
  EXPECT_FALSE(m->missionComplete);
  // The default of -1 tells a stored 0 from a missing key: an unfinished mission has already
  // written its flag.
  EXPECT_EQ(store().GetInt("MissionAComplete", -1), 0);
  m->UpdateMission();
  m->UpdateMission();
  EXPECT_TRUE(m->missionComplete);
  EXPECT_EQ(m->currentcompletion, 4);
  EXPECT_EQ(raised, 4);
  EXPECT_EQ(store().GetInt("MissionACompletionStade"), 4);
  EXPECT_EQ(store().GetInt("MissionAComplete"), 1);
  // The next load reads the stored progress back.
  m->currentcompletion = 0;
  m->missionComplete = false;
  // Both fields were cleared by hand, so the values checked next can only have come from the
  // store.
  m->Init();
  EXPECT_EQ(m->currentcompletion, 4);
  EXPECT_TRUE(m->missionComplete);
}

TEST_F(Missions, AMapKeepsOnlyTheMarkedObjectsOfTheSelectedMission) {
  GameObject* mapObject = world.CreateObject("Map");
  Map* map = mapObject->AddComponent<Map>();
  struct Mark {
    char mission;
    bool invert;
    bool kept;
  };
  // With A selected, an object stays when exactly one of these holds: its mission is A, or it is
  // inverted. So plain A and inverted B stay, while plain B and inverted A go.
  const Mark marks[] = {{'A', false, true}, {'B', false, false}, {'B', true, true}, {'A', true, false}};
  std::vector<GameObject*> objects;
  for (const Mark& mark : marks) {
    GameObject* o = world.CreateObject("Marked");
    o->transform().SetParent(&mapObject->transform());
    // Starting inactive makes the later check mean something: a kept object is active only if the
    // call switched it on.
    o->SetActive(false);
    MissionObj* obj = o->AddComponent<MissionObj>();
    obj->scriptableMission = M(mark.mission);
    obj->invertActivation = mark.invert;
    objects.push_back(o);
  }
  MissionObj::ActivationMissionObj(*map, M('A'));
  for (size_t i = 0; i < objects.size(); ++i) {
    SCOPED_TRACE(i);
    // No step has run since the call, so objects marked for destruction can still be asked about
    // it.
    EXPECT_EQ(!objects[i]->beingDestroyed(), marks[i].kept);
    if (marks[i].kept) {
      EXPECT_TRUE(objects[i]->activeSelf());
    }
  }
}

TEST_F(Missions, ThePanelFollowsOneMissionAtATimeAndOnlyOnce) {
  MissionUI* panel = world.CreateObject("Mission")->AddComponent<MissionUI>();
  panel->Follow(M('A'));
  panel->Follow(M('A'));
  EXPECT_EQ(M('A')->missionUpdate.listenerCount(), 1u);
  panel->Follow(M('B'));
  EXPECT_EQ(M('A')->missionUpdate.listenerCount(), 0u);
  EXPECT_EQ(M('B')->missionUpdate.listenerCount(), 1u);
}

// ---- chapter screen

struct Chapter : MissionWorld {
  GameObject* screenObject = world.CreateObject("Chapter");
  GameObject* root = world.CreateObject("Root");
  ChapterManager* screen = nullptr;
  Button* next = nullptr;
  Button* previous = nullptr;
  std::vector<Ref<MissionSO>> missions;

  // Builds five stars whatever the mission count, so a chapter of three missions leaves two stars
  // without one.
  explicit Chapter(int missionCount = 5) {
    root->transform().SetParent(&screenObject->transform());
    screen = screenObject->AddComponent<ChapterManager>();
    next = world.CreateObject("Next")->AddComponent<Button>();
    previous = world.CreateObject("Previous")->AddComponent<Button>();
    screen->bNext = next;
    screen->bPrevious = previous;
    for (int i = 0; i < 5; ++i) {
      GameObject* s = world.CreateObject("Star");
      // Stars stand 2 units apart, at x = 0, 2, 4, 6 and 8.
      s->transform().SetLocalPosition({static_cast<float>(2 * i), 0.f, 0.f});
      screen->shurikens.emplace_back(s->AddComponent<ShurikenStar>());
    }
    // The index becomes a letter: 0 is mission A and 4 is mission E.
    for (int i = 0; i < missionCount; ++i) missions.emplace_back(M(static_cast<char>('A' + i)));
    Play(0.1f);
  }
  void Open() { screen->LaunchMenu("Forest", nullptr, missions, ChapterDisplayFeatures{}); }
  bool NextShown() const { return next->gameObject().activeSelf(); }
  bool PreviousShown() const { return previous->gameObject().activeSelf(); }
  // Presses Next while it shows; the index reached.
  int PageToTheEnd() {
    while (NextShown()) screen->NextShuriken();
    return screen->currentMission;
  }
};

// The index reached is the smaller of completed and missions - 1: with 5 missions and 2 completed
// it is 2, with all 5 completed it is 4.
struct PagingCase {
  int missions;   // in the chapter
  int completed;  // the first n
  int reached;    // the last index Next reaches
};

class ChapterPaging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(ChapterPaging, NextStopsAtTheFirstIncompleteMissionAndAtTheLastStar) {
  const PagingCase c = GetParam();
  Chapter run(c.missions);
  for (int i = 0; i < c.completed; ++i) run.Complete(static_cast<char>('A' + i));
  run.Open();
  EXPECT_FALSE(run.PreviousShown());
  // The paging loop runs no steps and ends only when Next hides, so NextShuriken() has to update
  // the button within the call.
  EXPECT_EQ(run.PageToTheEnd(), c.reached);
  run.screen->NextShuriken();  // a press with Next hidden (a key) pages no further
  EXPECT_EQ(run.screen->currentMission, c.reached);
  // At index 0 there is nothing to page back to, so the first case skips this part.
  if (c.reached > 0) {
    EXPECT_TRUE(run.PreviousShown());
    run.screen->PreviousShuriken();
    EXPECT_TRUE(run.NextShown());  // paging back shows Next again
  }
}

// In turn: nothing completed, a stop part way, a full chapter, and a full chapter shorter than the
// row of stars.
INSTANTIATE_TEST_SUITE_P(Missions, ChapterPaging,
                         ::testing::Values(PagingCase{5, 0, 0}, PagingCase{5, 2, 2}, PagingCase{5, 5, 4},
                                           PagingCase{3, 3, 2}));

TEST_F(Missions, StarsOfCompletedMissionsAreLitWhenTheScreenOpens) {
  // This scene has a world and store of its own, so missions are completed through run and not
  // through the fixture.
  Chapter run;
  run.Complete('A');
  run.Complete('C');
  run.Open();
  std::vector<bool> lit;
  for (const Ref<ShurikenStar>& s : run.screen->shurikens) lit.push_back(s->obtained);
  // Each star follows its own mission: C is lit although B before it is not completed.
  EXPECT_EQ(lit, (std::vector<bool>{true, false, true, false, false}));
  EXPECT_TRUE(run.screen->shurikens[0]->selected);
}

// ---- shrines and tree

TEST_F(Missions, EachLitShrineGrowsTheTreeAndPetalsShowPastItsSize) {
  GameObject* treeObject = world.CreateObject("Tree");
  ShurikenTree* tree = treeObject->AddComponent<ShurikenTree>();
  GameObject* model = world.CreateObject("Model");
  model->transform().SetParent(&treeObject->transform());
  model->transform().SetLocalScale(Vector3{0.135f});
  GameObject* petals = world.CreateObject("Petals");
  petals->SetActive(false);
  // The scaled model is a sibling of the shrines under the tree object, so its growth does not
  // scale them.
  tree->tree = &model->transform();
  tree->petals = petals;
  Complete('A');
  Complete('B');
  std::vector<GameObject*> stars;
  for (char m : {'A', 'B', 'C'}) {
    GameObject* shrine = world.CreateObject("Shrine");
    shrine->transform().SetParent(&treeObject->transform());
    GameObject* star = world.CreateObject("Star");
    star->transform().SetParent(&shrine->transform());
    stars.push_back(star);
    // The mission is set before the first step is played, so the shrine has it by the time the
    // world runs.
    shrine->AddComponent<ShurikenCheck>()->missionShuri = M(m);
  }
  Play(0.1f);
  // Two lit shrines take the scale from 0.135 to 0.155, which is 0.01 for each.
  EXPECT_NEAR(model->transform().localScale().x, 0.155f, 1e-5f);
  EXPECT_TRUE(petals->activeSelf());
  EXPECT_TRUE(stars[0]->activeSelf());
  EXPECT_TRUE(stars[1]->activeSelf());
  EXPECT_FALSE(stars[2]->activeSelf());
}

TEST_F(Missions, WithNoCompletedMissionTheTreeKeepsItsScale) {
  GameObject* treeObject = world.CreateObject("Tree");
  ShurikenTree* tree = treeObject->AddComponent<ShurikenTree>();
  // Here the tree object is its own model, so the shrine hangs below the very transform being
  // checked.
  tree->tree = &treeObject->transform();
  treeObject->transform().SetLocalScale(Vector3{0.06f});
  GameObject* shrine = world.CreateObject("Shrine");
  shrine->transform().SetParent(&treeObject->transform());
  shrine->AddComponent<ShurikenCheck>()->missionShuri = M('A');
  Play(0.1f);
  EXPECT_FLOAT_EQ(treeObject->transform().localScale().x, 0.06f);
}

}  // namespace
}  // namespace fs::test
