// The order of life-cycle calls for scene objects, instantiated copies and objects activated later.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Probe.h"
#include "support/Stepping.h"

namespace fs::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reads the order of life-cycle calls from the journal that Probe components write, each entry
// being the probe's label and the call's name. Tests build objects in a World, advance it with
// Step and compare what TakeJournal returns; taking also empties the journal, so each check covers
// only what happened since the last. Steps of 0.02 s hold exactly one fixed step, which keeps the
// expected lists short. Later tests use small components of their own for spawning, counting and
// lookups by type.
constexpr float kOneFixedStep = 0.02f;

struct LifeCycle : ::testing::Test {
  World world;
  void SetUp() override { TakeJournal(); }
  // On an active object AddComponent already runs Awake and OnEnable, so those two entries carry
  // the default label "probe" and only later ones the given label.
  Probe* AddProbe(GameObject* g, const std::string& label) {
    auto* p = g->AddComponent<Probe>();
    p->label = label;
    return p;
  }
};

TEST_F(LifeCycle, SceneObjectRunsCreationAtOnceAndFirstActivationAtTheNextFrame) {
  GameObject* g = world.CreateObject("A");
  Probe* p = g->AddComponent<Probe>();
  EXPECT_THAT(TakeJournal(), ElementsAre("probe:Awake", "probe:OnEnable"));
  p->label = "a";
  world.Step(kOneFixedStep);
  // Start waits for the step, which leaves the code that adds a component time to set its fields.
  // It comes before the first FixedUpdate and is absent from the second step.
  EXPECT_THAT(TakeJournal(), ElementsAre("a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"));
  world.Step(kOneFixedStep);
  EXPECT_THAT(TakeJournal(), ElementsAre("a:FixedUpdate", "a:Update", "a:LateUpdate"));
}

TEST_F(LifeCycle, CopyIsCreatedInsideInstantiateAndStartsAfterTheSpawnerSetItsFields) {
  GameObject* original = world.CreateObject("Ball");
  AddProbe(original, "original");
  world.Step(kOneFixedStep);
  TakeJournal();

  Probe* copy = world.Instantiate(*original->GetComponent<Probe>());
  ASSERT_NE(copy, nullptr);
  // Creation ran inside the call (on the copy, whose label was not copied), first activation did not.
  EXPECT_THAT(TakeJournal(), ElementsAre("probe:Awake", "probe:OnEnable"));
  copy->label = "copy";
  // Set after Instantiate returns and before the step, so sizeAtStart reads 7 only if Start has
  // waited.
  copy->size = 7;
  world.Step(kOneFixedStep);
  EXPECT_EQ(copy->sizeAtStart, 7);
  // Each kind of step runs over all components before the next kind begins, with the original
  // ahead of its copy.
  EXPECT_THAT(TakeJournal(), ElementsAre("copy:Start", "original:FixedUpdate", "copy:FixedUpdate", "original:Update",
                                         "copy:Update", "original:LateUpdate", "copy:LateUpdate"));
}

TEST_F(LifeCycle, ObjectInactiveAtCreationIsCreatedAtItsFirstActivation) {
  GameObject* g = world.CreateObject("Slot");
  g->SetActive(false);
  // The object is inactive, so nothing runs yet and the label is in place before Awake. That is
  // why the entries below read "slot:Awake" and not "probe:Awake".
  AddProbe(g, "slot");
  world.Step(kOneFixedStep);
  EXPECT_THAT(TakeJournal(), IsEmpty());

  g->SetActive(true);
  EXPECT_THAT(TakeJournal(), ElementsAre("slot:Awake", "slot:OnEnable"));
  world.Step(kOneFixedStep);
  EXPECT_THAT(TakeJournal(), ElementsAre("slot:Start", "slot:FixedUpdate", "slot:Update", "slot:LateUpdate"));

  // Later activations only enable: no second creation or first activation.
  g->SetActive(false);
  g->SetActive(true);
  world.Step(kOneFixedStep);
  EXPECT_THAT(TakeJournal(),
              ElementsAre("slot:OnDisable", "slot:OnEnable", "slot:FixedUpdate", "slot:Update", "slot:LateUpdate"));
}

TEST_F(LifeCycle, HierarchyActivityFollowsParentsAndSteps) {
  GameObject* parent = world.CreateObject("Parent");
  GameObject* child = world.CreateObject("Child", &parent->transform());
  AddProbe(child, "child");
  world.Step(kOneFixedStep);
  TakeJournal();

  parent->SetActive(false);
  // The child's own switch stays on; only its activity in the hierarchy follows the parent.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  world.Step(kOneFixedStep);
  EXPECT_THAT(TakeJournal(), ElementsAre("child:OnDisable"));

  // Moving the child out from under the inactive parent activates it again.
  child->transform().SetParent(nullptr);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_THAT(TakeJournal(), ElementsAre("child:OnEnable"));
}

TEST_F(LifeCycle, DisabledComponentSkipsStepsAndStartsOnlyWhenEnabled) {
  GameObject* g = world.CreateObject("A");
  Probe* p = AddProbe(g, "a");
  p->SetEnabled(false);
  world.Step(kOneFixedStep);
  // Awake and OnEnable ran inside AddProbe, before SetEnabled could act. Start is held back until
  // the component is enabled again.
  EXPECT_THAT(TakeJournal(), ElementsAre("probe:Awake", "probe:OnEnable", "a:OnDisable"));
  p->SetEnabled(true);
  world.Step(kOneFixedStep);
  EXPECT_THAT(TakeJournal(), ElementsAre("a:OnEnable", "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"));
}

TEST_F(LifeCycle, ComponentsMadeDuringAStepJoinTheNextPass) {
  struct Spawner : Component {
    void Update() override {
      // Adds a component while the world is going through its Update calls. The flag limits this
      // to one spawn.
      if (!done) world().CreateObject("Spawned")->AddComponent<Probe>()->label = "spawned";
      done = true;
    }
    bool done = false;
  };
  world.CreateObject("Spawner")->AddComponent<Spawner>();
  world.Step(kOneFixedStep);
  // Made in the frame step: first activation before the late step, no frame step this frame.
  EXPECT_THAT(TakeJournal(), ElementsAre("probe:Awake", "probe:OnEnable", "spawned:Start", "spawned:LateUpdate"));
}

TEST_F(LifeCycle, FixedStepsFollowGameTimeWithAtMostFivePerFrame) {
  struct Counter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto* c = world.CreateObject("C")->AddComponent<Counter>();
  // Sixty frames make one second here, and 1 / 0.02 gives 50 steps.
  StepFrames(world, 60);
  EXPECT_EQ(c->steps, 50);  // one second of 0.02 s steps

  c->steps = 0;
  world.Step(1.f);  // a long hitch counts as 0.1 s at most
  // 0.1 s holds five steps of 0.02 s; without the limit the one second frame would ask for 50.
  EXPECT_EQ(c->steps, 5);

  c->steps = 0;
  world.clock().timeScale = 0.f;
  StepFrames(world, 10, 0.05f);
  EXPECT_EQ(c->steps, 0);
  EXPECT_FLOAT_EQ(world.clock().deltaTime, 0.f);
  // Real time goes on while the game stands still, so code that must run during a pause can use
  // the unscaled value.
  EXPECT_FLOAT_EQ(world.clock().unscaledDeltaTime, 0.05f);
}

TEST_F(LifeCycle, LookupsCoverChildrenParentsAndInactiveObjectsInHierarchyOrder) {
  GameObject* root = world.CreateObject("Root");
  GameObject* a = world.CreateObject("A", &root->transform());
  GameObject* a1 = world.CreateObject("A1", &a->transform());
  GameObject* b = world.CreateObject("B", &root->transform());
  AddProbe(root, "root");
  AddProbe(a1, "a1");
  AddProbe(b, "b");
  // Switches off A and with it A1, whose probe is then found only when inactive objects are asked
  // for.
  a->SetActive(false);

  auto labels = [](const std::vector<Probe*>& ps) {
    std::vector<std::string> out;
    for (auto* p : ps) out.push_back(p->label);
    return out;
  };
  EXPECT_THAT(labels(root->GetComponentsInChildren<Probe>()), ElementsAre("root", "b"));
  // Depth first: A1 lies below A and so comes before B, A's younger sibling.
  EXPECT_THAT(labels(root->GetComponentsInChildren<Probe>(true)), ElementsAre("root", "a1", "b"));
  EXPECT_EQ(a->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(a->GetComponentInChildren<Probe>(true)->label, "a1");
  // The search upwards starts at the object itself. A has no probe of its own, so the next line
  // gets the root's.
  EXPECT_EQ(a1->GetComponentInParent<Probe>(true)->label, "a1");
  EXPECT_EQ(a->GetComponentInParent<Probe>(true)->label, "root");
  EXPECT_EQ(root->transform().Find("A/A1"), &a1->transform());
  EXPECT_EQ(b->transform().GetSiblingIndex(), 1);
  // Instance ids grow in order of creation.
  EXPECT_LT(root->GetInstanceID(), a1->GetInstanceID());
}

// Lookups by a base class or a second base: the part found is the one a dynamic_cast gives, also where
// it does not start at the component's own address, and a type asked again keeps its answer.
struct Tagged {
  // A virtual member makes the type polymorphic, which a dynamic_cast from it requires. Tagged is
  // no Component, so it can be found only through a class that derives from both.
  virtual ~Tagged() = default;
  int tag = 7;
};
struct Shape : Component {};
struct Ring : Tagged, Shape {};  // its Component part sits after Tagged
// Adds nothing to Ring, but a lookup for Gear must not accept a plain Ring.
struct Gear final : Ring {};

TEST_F(LifeCycle, LookupsByBaseFindTheSamePartAsADynamicCast) {
  GameObject* root = world.CreateObject("Root");
  GameObject* child = world.CreateObject("Child", &root->transform());
  Probe* probe = root->AddComponent<Probe>();
  Ring* ring = root->AddComponent<Ring>();
  Gear* gear = child->AddComponent<Gear>();
  // The second pass repeats each lookup, so an answer remembered from the first is checked as
  // well.
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(root->GetComponent<Ring>(), ring);
    // static_cast moves the pointer to the base part, so the comparison fails if a lookup returns
    // the component's address unadjusted.
    EXPECT_EQ(root->GetComponent<Shape>(), static_cast<Shape*>(ring));
    EXPECT_EQ(root->GetComponent<Tagged>(), static_cast<Tagged*>(ring));
    EXPECT_EQ(root->GetComponent<Tagged>()->tag, 7);
    EXPECT_EQ(root->GetComponent<Gear>(), nullptr);
    EXPECT_EQ(root->GetComponent<Probe>(), probe);
    EXPECT_EQ(child->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Gear>(), gear);
    EXPECT_THAT(root->GetComponentsInChildren<Tagged>(),
                ElementsAre(static_cast<Tagged*>(ring), static_cast<Tagged*>(gear)));
    EXPECT_EQ(child->GetComponentInParent<Shape>(), static_cast<Shape*>(gear));
  }
}

TEST_F(LifeCycle, QuitNotifiesEveryCreatedComponentBeforeAnyDestruction) {
  GameObject* a = world.CreateObject("A");
  AddProbe(a, "a");
  GameObject* b = world.CreateObject("B");
  AddProbe(b, "b");
  // Its OnDisable is written here and removed with the journal below, so at the quit b gets
  // OnDestroy without a second OnDisable.
  b->SetActive(false);  // created, then switched off: still told about the quit
  world.Step(kOneFixedStep);
  TakeJournal();
  world.Quit();
  EXPECT_THAT(TakeJournal(),
              ElementsAre("a:OnApplicationQuit", "b:OnApplicationQuit", "a:OnDisable", "a:OnDestroy", "b:OnDestroy"));
  EXPECT_EQ(world.objectCount(), 0u);
}

}  // namespace
}  // namespace fs::test
