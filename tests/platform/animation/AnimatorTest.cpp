// Animator: the state machine (triggers, any-state transitions, exit times), events across skipped
// frames and loops, routing to receivers and relays, Rebind, and bad names handled without harm.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/animation/AnimationEventRelay.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/animation/Animator.h"
#include "platform/resources/ResourceStore.h"
#include "support/Stepping.h"

namespace fs {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

const std::string kFixtures = std::string(FS_SOURCE_DIR) + "/tests/fixtures/animation";
constexpr float kFrame = 1.f / 64.f;  // exact in binary: frame sums land exactly on clip times

// Records the events it registered for, as "Operation" or "Operation(argument)".
struct Listener : Component {
  // Both lists grow together, so weights[i] belongs to heard[i] until a test clears only one of
  // them.
  std::vector<std::string> heard;
  std::vector<float> weights;
  // The callbacks hold a raw pointer to this component. Registering them under *this ties them to
  // its life: once the component is destroyed, its events find no receiver here.
  void Listen(std::initializer_list<const char*> operations) {
    for (const char* op : operations)
      AnimationEvents::On(*this, op, [this](const AnimationEvent& e) {
        std::string s(e.operation);
        if (!e.argument.empty()) s.append("(").append(e.argument).append(")");
        heard.push_back(s);
        weights.push_back(e.weight);
      });
  }
};

struct AnimatorTest : ::testing::Test {
  World world;
  ResourceStore store{kFixtures};
  GameObject* player = nullptr;
  Transform* body = nullptr;
  Transform* arm = nullptr;
  Animator* animator = nullptr;
  Listener* listener = nullptr;

  void SetUp() override {
    player = world.Instantiate(*store.Load<GameObject>("Character"));
    body = player->transform().Find("Body");
    arm = player->transform().Find("Body/Arm");
    animator = player->GetComponent<Animator>();
    // The listener sits on the animator's own object, where events arrive without a relay.
    // WeaponDamage and HitFX are not in its list: the character's relay sends those to Body.
    listener = player->AddComponent<Listener>();
    listener->Listen({"FootPrintLeft", "FootPrintRight", "Footstep", "StopWeaponDamage", "NextMap"});
  }
  void Frames(int n) { StepFrames(world, n, kFrame); }
  const std::string& state() { return animator->currentStateName(); }
};

TEST_F(AnimatorTest, ATriggerStaysSetUntilATransitionUsesItAndExitTimeEndsTheState) {
  Frames(1);
  EXPECT_EQ(state(), "Idle");
  animator->SetFloat("Speed", 1);
  Frames(1);
  EXPECT_EQ(state(), "Walk");
  animator->SetTrigger("Attack");
  Frames(10);
  EXPECT_EQ(state(), "Walk");  // no transition of Walk uses it: it waits
  EXPECT_TRUE(animator->GetBool("Attack"));
  animator->SetFloat("Speed", 0);
  // This frame takes a single transition, Walk to Idle, although the trigger is already waiting.
  // Attack can start on the next frame at the earliest.
  Frames(1);
  EXPECT_EQ(state(), "Idle");
  animator->SetFloat("AttackSpeed", 2);
  Frames(1);
  EXPECT_EQ(state(), "Attack");
  EXPECT_FALSE(animator->GetBool("Attack"));  // consumed
  // 0.5 s at speed 2: the exit time (1) is reached after 16 frames, the transition runs on the next.
  Frames(15);
  // The frame that entered Attack already advanced it, so 1 + 15 = 16 frames of 2/64 s make up the
  // clip's 0.5 s.
  EXPECT_EQ(state(), "Attack");
  EXPECT_FLOAT_EQ(animator->normalisedTime(), 1.f);
  Frames(1);
  EXPECT_EQ(state(), "Idle");
  // A trigger reset before any transition saw it is gone.
  animator->SetTrigger("Attack");
  animator->ResetTrigger("Attack");
  Frames(2);
  EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimatorTest, AnAnyStateTransitionInterruptsOnceAndTheEndEventFiresOnce) {
  animator->SetTrigger("Attack");
  Frames(5);
  ASSERT_EQ(state(), "Attack");
  // A bool is not consumed like a trigger. It stays true, so the any-state transition has its
  // condition met on every later frame too.
  animator->SetBool("Dead", true);
  Frames(1);
  EXPECT_EQ(state(), "Death");
  // The condition still holds, but the state is not started again.
  Frames(63);
  // With the frame that entered Death, 64 frames or exactly one second have passed.
  EXPECT_EQ(state(), "Death");
  EXPECT_FLOAT_EQ(animator->normalisedTime(), 1.f);
  Frames(100);
  // Attack was cut off after 5 frames, before its StopWeaponDamage, so the list holds NextMap
  // alone. The 100 extra frames show that a finished Death neither loops nor repeats its event.
  EXPECT_THAT(listener->heard, ElementsAre("NextMap"));
  EXPECT_NEAR(player->transform().localEulerAngles().z, 90.f, 1e-3f);  // "" is the animator's own object
}

TEST_F(AnimatorTest, EventsFireOncePerPassInTimeOrderAlsoWhenAFrameSkipsPastThem) {
  struct Case {
    const char* name;
    float speed;
    int frames;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"one pass in small frames", 1, 64, {"FootPrintLeft", "FootPrintRight"}},
      {"three passes",
       1,
       192,
       {"FootPrintLeft", "FootPrintRight", "FootPrintLeft", "FootPrintRight", "FootPrintLeft", "FootPrintRight"}},
      {"one frame over a whole pass", 64, 1, {"FootPrintLeft", "FootPrintRight"}},
      {"one frame over two and a half passes",
       160,
       1,
       {"FootPrintLeft", "FootPrintRight", "FootPrintLeft", "FootPrintRight", "FootPrintLeft"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rebind sets the Speed parameter back to 0, which would lead out of Walk, so the parameter
    // must be set again after it. SetSpeed is separate from that parameter: it scales the
    // animator's time.
    animator->Rebind();
    animator->SetSpeed(1);
    animator->Play("Walk");
    animator->SetFloat("Speed", 1);
    listener->heard.clear();
    // Walk lasts 1 s. At speed 64 one frame covers 64/64 = 1 pass. At 160 it covers 160/64 = 2.5
    // passes, so both events fire twice and FootPrintLeft, which lies in the first half, fires a
    // third time.
    animator->SetSpeed(c.speed);
    Frames(c.frames);
    EXPECT_EQ(state(), "Walk");
    EXPECT_THAT(listener->heard, ElementsAreArray(c.expected));
  }
}

TEST_F(AnimatorTest, EventsReachTheAnimatorsObjectAndRelayedOnesTheirTarget) {
  Listener* onBody = body->gameObject().AddComponent<Listener>();
  onBody->Listen({"WeaponDamage", "HitFX", "StopWeaponDamage"});
  Listener* onArm = arm->gameObject().AddComponent<Listener>();
  onArm->Listen({"WeaponDamage", "HitFX", "StopWeaponDamage"});
  animator->SetTrigger("Attack");
  // Attack takes 32 frames at its default speed, so 40 frames play it to the end and bring the
  // animator back to a state where the next trigger works.
  Frames(40);
  EXPECT_THAT(onBody->heard, ElementsAre("WeaponDamage", "HitFX(0,1,0,0,0,0,1,1,2)"));  // only the relayed ones
  EXPECT_THAT(listener->heard, ElementsAre("StopWeaponDamage"));
  EXPECT_TRUE(onArm->heard.empty());
  // A disabled relay forwards nothing.
  player->GetComponent<AnimationEventRelay>()->SetEnabled(false);
  animator->SetTrigger("Attack");
  Frames(40);
  EXPECT_EQ(onBody->heard.size(), 2u);
  // The relay must be on again here, or the next run could not show that the inactive Body is what
  // stops the events.
  player->GetComponent<AnimationEventRelay>()->SetEnabled(true);
  // A receiver on an inactive object is skipped; a destroyed one is gone.
  body->gameObject().SetActive(false);
  // StopWeaponDamage is not relayed, so this listener was its one receiver. Body and Arm
  // registered for it too, but they are not asked, and the warning below follows.
  world.Destroy(listener);
  Log::Capture log;
  animator->SetTrigger("Attack");
  Frames(40);
  EXPECT_EQ(onBody->heard.size(), 2u);
  EXPECT_EQ(
      log.Count(Log::Level::Warning, "Player: no receiver for animation event 'StopWeaponDamage' of clip Clips/Attack"),
      1);
}

TEST_F(AnimatorTest, ABlendWeighsItsClipsAndReceiversReadTheSendersWeight) {
  animator->controller = store.Load<AnimatorController>("Locomotion");
  animator->SetFloat("Speed", 0.25f);
  // Walk (1 s) weighs 0.75 and Run (0.5 s) 0.25: the blend lasts 0.875 s.
  Frames(28);  // 0.4375 s: half the blend
  EXPECT_EQ(state(), "Move");
  EXPECT_FLOAT_EQ(animator->normalisedTime(), 0.5f);
  // Walk at 0.5 s is up at 1, Run at 0.25 s is up at 2; the rest pose is 0.5.
  EXPECT_NEAR(body->localPosition().y, 0.75f * 1.f + 0.25f * 2.f, 1e-5f);
  // Run is at 0.25 s and Walk at 0.5 s, each halfway through its own clip. Each event carries the
  // weight of the clip it comes from, 0.25 for Run and 0.75 for Walk.
  ASSERT_THAT(listener->heard, ElementsAre("Footstep(run)", "FootPrintLeft"));
  EXPECT_THAT(listener->weights, ElementsAre(0.25f, 0.75f));
  // In a cross-fade the outgoing clips' weights fall.
  animator->SetTrigger("Stop");
  listener->weights.clear();
  Frames(24);
  EXPECT_TRUE(animator->inTransition());
  // An empty list would let the loop below pass without checking anything.
  ASSERT_FALSE(listener->weights.empty());
  for (float w : listener->weights) EXPECT_LT(w, 0.75f);
}

TEST_F(AnimatorTest, CurvesWriteOnlyTheAxesTheyAnimate) {
  animator->SetTrigger("Attack");
  Frames(1);
  body->SetLocalPosition({3, 0.5f, 0});  // x is nobody's curve: the animator leaves it alone
  Frames(15);                            // 16/64 s of a 0.5 s clip
  // The entering frame plus 15 more make 16/64 = 0.25 s, half of the clip, where the arm's curve
  // stands at 45 degrees.
  EXPECT_NEAR(arm->localEulerAngles().x, 45.f, 1e-3f);
  EXPECT_EQ(body->localPosition(), Vector3(3, 0.5f, 0));
}

TEST_F(AnimatorTest, RebindRestoresDefaultsTheEntryStateAndTheRestPose) {
  animator->SetFloat("Speed", 1);
  animator->SetInt("StrafeDirection", 4);
  animator->SetFloat("AttackSpeed", 3);
  Frames(20);
  ASSERT_EQ(state(), "Walk");
  // The pose must really have moved, otherwise the check that Rebind restores it would prove
  // nothing.
  ASSERT_NE(body->localPosition().y, 0.5f);
  animator->SetTrigger("Attack");
  animator->Rebind();
  // No frame runs between Rebind and these checks: state, time, pose and parameters are all
  // restored within the call itself.
  EXPECT_EQ(state(), "Idle");
  EXPECT_EQ(animator->normalisedTime(), 0.f);
  EXPECT_EQ(body->localPosition(), Vector3(0, 0.5f, 0));
  EXPECT_EQ(body->localScale(), Vector3(1));
  EXPECT_EQ(animator->GetFloat("Speed"), 0.f);
  // The default comes from the controller and is 1 here, so a Rebind that merely zeroed the
  // parameters would fail.
  EXPECT_EQ(animator->GetFloat("AttackSpeed"), 1.f);
  EXPECT_EQ(animator->GetInt("StrafeDirection"), 0);
  EXPECT_FALSE(animator->GetBool("Attack"));
  // The Attack trigger set before Rebind must not fire late, so a few frames are played to give it
  // the chance.
  Frames(5);
  EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimatorTest, AStillAnimatorDoesNotAdvance) {
  struct Case {
    const char* name;
    // Called with true to bring the animator to a halt and with false to let it run again, which
    // also cleans up for the next case.
    std::function<void(bool still)> set;
  };
  const std::vector<Case> cases = {
      {"disabled", [&](bool still) { animator->SetEnabled(!still); }},
      {"object inactive", [&](bool still) { player->SetActive(!still); }},
      {"time scale 0", [&](bool still) { world.clock().timeScale = still ? 0.f : 1.f; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    animator->Rebind();
    animator->SetFloat("Speed", 1);
    animator->Play("Walk");
    Frames(8);
    const float before = animator->normalisedTime();
    listener->heard.clear();
    c.set(true);
    animator->SetFloat("Speed", 0);  // would leave Walk
    // A running animator would leave Walk on the first of these frames. The time is compared
    // exactly, since not even a tiny step is allowed.
    Frames(64);
    EXPECT_EQ(state(), "Walk");
    EXPECT_EQ(animator->normalisedTime(), before);
    EXPECT_TRUE(listener->heard.empty());
    c.set(false);
    // The parameter written during the halt was kept, so the first running frame acts on it.
    Frames(1);
    EXPECT_EQ(state(), "Idle");
  }
}

TEST_F(AnimatorTest, BadNamesWarnOnceNamingTheObject) {
  Log::Capture log;
  animator->SetBool("Jump", true);
  animator->SetBool("Jump", false);
  EXPECT_EQ(animator->GetFloat("Jump"), 0.f);
  EXPECT_EQ(animator->ParameterId("Jump"), -1);
  // This is the id that ParameterId gives for an unknown name. Passing it on does nothing and adds
  // no warning, as the total of 3 below confirms.
  animator->SetTrigger(-1);
  animator->SetFloat("Dead", 1);
  animator->SetFloat("Dead", 2);
  animator->Play("Fly");
  Frames(3);
  // The float writes to Dead did not turn the bool on, and the unknown state name left the current
  // state alone.
  EXPECT_EQ(state(), "Idle");
  EXPECT_EQ(log.Count(Log::Level::Warning, "Player: Animator has no parameter 'Jump'"), 1);
  EXPECT_EQ(log.Count(Log::Level::Warning, "Player: Animator parameter 'Dead' is a bool, not a float"), 1);
  EXPECT_EQ(log.Count(Log::Level::Warning, "Player: Animator has no state 'Fly'"), 1);
  // Four uses of Jump, two of Dead and one of Fly give one warning per distinct mistake.
  EXPECT_EQ(log.CountLevel(Log::Level::Warning), 3);

  // No controller, and a controller whose curves name children this object lacks.
  GameObject* chest = world.CreateObject("Chest");
  Animator* bare = chest->AddComponent<Animator>();
  bare->SetTrigger("Open");
  bare->SetTrigger("Open");
  EXPECT_EQ(log.Count(Log::Level::Warning, "Chest: Animator has no controller (parameter 'Open')"), 1);
  bare->controller = store.Load<AnimatorController>("Player");
  bare->SetFloat("Speed", 1);
  // Body is missing on every one of these frames, yet it is reported once, and the state machine
  // still reaches Walk.
  Frames(70);
  EXPECT_EQ(bare->currentStateName(), "Walk");
  EXPECT_EQ(log.Count(Log::Level::Warning, "Chest: Animator: no child 'Body' for the curves of Player"), 1);
}

TEST(AnimatorController, TheCheckerListsTheMistakesOfAController) {
  Log::Capture log;
  ResourceStore store{kFixtures};
  std::vector<std::string> texts;
  for (const Problem& p : store.CheckAll().all()) texts.push_back(p.Text());
  const std::string at = "Broken/Mistakes.json: Broken/Mistakes:AnimatorController";
  // The order is free but the set is exact: eight problems from this one controller, and none from
  // the other fixtures in the folder.
  EXPECT_THAT(
      texts,
      ::testing::UnorderedElementsAre(
          at + ".parameters[1]: parameter 'Jump' is declared twice", at + ".states[1]: state 'Idle' is declared twice",
          at + ".entry: no state 'Nowhere'",
          at + ".states[0].speedParameter: parameter 'Jump' is a trigger, not a float",
          at + ".anyState[0].conditions[0]: no parameter 'Jum'", at + ".states[0].transitions[0].to: no state 'Run'",
          at + ".states[0].transitions[1].conditions[0]: 'equals' does not apply to the float parameter 'Speed'",
          at + ".states[0].transitions[2]: a transition needs a condition or an exit time"));
  // What is left still runs.
  World world;
  GameObject* g = world.CreateObject("Broken");
  Animator* a = g->AddComponent<Animator>();
  a->controller = store.Load<AnimatorController>("Broken/Mistakes");
  a->SetTrigger("Jump");
  StepFrames(world, 10, kFrame);
  // The declared entry state does not exist, and the animator still ends up in Idle.
  EXPECT_EQ(a->currentStateName(), "Idle");
}

}  // namespace
}  // namespace fs
