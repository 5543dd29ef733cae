// Input: device events reach the widgets at the next input phase; the game's key and pad bindings
// press the on-screen buttons (never a hidden or unusable one), move the joystick and drag the look
// area; several fingers work at once through the whole path.
#include <gtest/gtest.h>

#include "platform/input/InputBindings.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/PanGesture.h"
#include "platform/ui/SwipeArea.h"
#include "support/UiTestDriver.h"

namespace fs {
namespace {

struct InputPath : ::testing::Test {
  World world;
  ResourceStore game{std::string(FS_SOURCE_DIR) + "/content"};
  ResourceStore fixtures{std::string(FS_SOURCE_DIR) + "/tests/fixtures/ui"};
  test::UiTestDriver hands{world};
  GameObject* hud = nullptr;
  Button* jump = nullptr;
  int jumps = 0, jumpClicks = 0;

  void SetUp() override {
    ASSERT_TRUE(hands.input().LoadBindings(game));
    hud = world.Instantiate(*fixtures.Load<GameObject>("Screens/Hud"));
    jump = hands.Get<Button>("HUD/Controls/Jump");
    ASSERT_NE(jump, nullptr);
    jump->onPress.AddListener([this] { ++jumps; });
    jump->onClick.AddListener([this] { ++jumpClicks; });
  }
};

TEST_F(InputPath, EventsWaitForTheNextInputPhase) {
  Vector2 c = hands.CenterOf("HUD/Controls/Jump");
  hands.input().PointerDown(1, c);
  EXPECT_EQ(jumps, 0);
  world.Step(1 / 60.f);
  EXPECT_EQ(jumps, 1);
  hands.input().PointerUp(1, c);
  hands.input().KeyDown("Keypad9");
  std::vector<std::string> debugKeys;
  hands.input().onKeyDown.AddListener([&](const std::string& k) { debugKeys.push_back(k); });
  world.Step(1 / 60.f);
  EXPECT_EQ(jumpClicks, 1);
  EXPECT_EQ(debugKeys, std::vector<std::string>{"Keypad9"});
  EXPECT_TRUE(hands.input().GetKeyDown("keypad9"));
  EXPECT_TRUE(hands.input().GetKey("Keypad9"));
  world.Step(1 / 60.f);
  EXPECT_FALSE(hands.input().GetKeyDown("Keypad9"));
  EXPECT_TRUE(hands.input().GetKey("Keypad9"));
}

TEST_F(InputPath, KeysPressTheBoundButtonOnlyWhileItIsUsable) {
  // Space presses Jump: press at key down (the jump acts at once), click at key up.
  hands.input().KeyDown("Space");
  hands.Frames();
  EXPECT_EQ(jumps, 1);
  EXPECT_TRUE(jump->pressed());
  EXPECT_EQ(jumpClicks, 0);
  hands.input().KeyDown("Space");  // a key repeat is no second press
  hands.Frames();
  hands.input().KeyUp("Space");
  hands.Frames();
  EXPECT_EQ(jumps, 1);
  EXPECT_EQ(jumpClicks, 1);
  hands.PressPad("A");
  EXPECT_EQ(jumpClicks, 2);

  // Every way of making the button unusable makes its key do nothing.
  CanvasGroup* controls = hands.Get<CanvasGroup>("HUD/Controls");
  struct Case {
    const char* why;
    std::function<void(bool)> make;
  } cases[] = {
      {"not interactable", [&](bool off) { jump->SetInteractable(!off); }},
      {"hidden", [&](bool off) { jump->gameObject().SetActive(!off); }},
      {"hidden parent", [&](bool off) { controls->gameObject().SetActive(!off); }},
      {"locked group", [&](bool off) { controls->interactable = !off; }},
      {"disabled component", [&](bool off) { jump->SetEnabled(!off); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.why);
    c.make(true);
    hands.PressKey("Space");
    hands.PressPad("A");
    EXPECT_EQ(jumps, 2);
    EXPECT_EQ(jumpClicks, 2);
    c.make(false);
  }
  // Made unusable between key down and key up: the press ends without a click.
  hands.input().KeyDown("Space");
  hands.Frames();
  EXPECT_EQ(jumps, 3);
  controls->interactable = false;
  hands.input().KeyUp("Space");
  hands.Frames();
  EXPECT_EQ(jumpClicks, 2);
  EXPECT_FALSE(jump->pressed());
}

TEST_F(InputPath, MovementKeysAndSticksDriveTheJoystickAndTheLookArea) {
  Joystick* stick = hands.Get<Joystick>("HUD/Joystick");
  hands.input().KeyDown("W");
  hands.input().KeyDown("d");
  hands.Frames();
  EXPECT_NEAR(stick->direction().x, std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(stick->direction().y, std::sqrt(0.5f), 1e-5f);
  // A finger on the joystick wins over the keys while it holds it.
  hands.HoldJoystick("HUD/Joystick", {-1, 0});
  EXPECT_NEAR(stick->direction().x, -1.f, 1e-5f);
  hands.Release();
  EXPECT_NEAR(stick->direction().y, std::sqrt(0.5f), 1e-5f);
  hands.input().KeyUp("W");
  hands.input().KeyUp("D");
  hands.Frames();
  EXPECT_EQ(stick->direction(), Vector2(0.f));

  hands.input().SetPadStick(PadStick::Left, {0.f, -0.1f});  // inside the dead zone
  hands.Frames();
  EXPECT_EQ(stick->direction(), Vector2(0.f));
  hands.input().SetPadStick(PadStick::Left, {0.f, -1.f});
  hands.Frames();
  EXPECT_NEAR(stick->direction().y, -1.f, 1e-5f);
  hands.input().SetPadStick(PadStick::Left, {0.f, 0.f});
  hands.Frames();
  EXPECT_EQ(stick->direction(), Vector2(0.f));

  // The right stick drags the look area: press, drags of speed x time, release.
  SwipeArea* look = hands.Get<SwipeArea>("HUD/Swipe");
  int presses = 0, releases = 0;
  look->onPress.AddListener([&](const PointerEvent&) { ++presses; });
  look->onRelease.AddListener([&](const PointerEvent&) { ++releases; });
  hands.input().SetPadStick(PadStick::Right, {1.f, 0.f});
  hands.Frames();
  EXPECT_NEAR(look->frameDelta().x, 900.f / 60.f, 1e-3f);
  hands.Frames(2);
  EXPECT_EQ(presses, 1);
  hands.input().SetPadStick(PadStick::Right, {0.f, 0.f});
  hands.Frames();
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(look->frameDelta(), Vector2(0.f));
}

// The joystick found when a move begins keeps the move while it stays usable; when it stops being
// usable, the move goes to the top-most usable one.
TEST_F(InputPath, HeldMoveStaysOnItsJoystickUntilItIsUnusable) {
  Joystick* stick = hands.Get<Joystick>("HUD/Joystick");
  hands.input().KeyDown("D");
  hands.Frames();
  EXPECT_NEAR(stick->direction().x, 1.f, 1e-5f);
  GameObject* copy = world.Instantiate(stick->gameObject(), stick->transform().parent());
  Joystick* second = copy->GetComponent<Joystick>();
  ASSERT_NE(second, nullptr);
  hands.Frames(2);
  EXPECT_NEAR(stick->direction().x, 1.f, 1e-5f);
  EXPECT_EQ(second->direction(), Vector2(0.f));
  stick->gameObject().SetActive(false);
  hands.Frames();
  EXPECT_NEAR(second->direction().x, 1.f, 1e-5f);
  hands.input().KeyUp("D");
  hands.Frames();
  EXPECT_EQ(second->direction(), Vector2(0.f));
}

TEST_F(InputPath, JoystickHeldWhileAnotherFingerTapsAButton) {
  hands.HoldJoystick("HUD/Joystick", {0.f, 1.f}, 0);
  EXPECT_NEAR(hands.JoystickOf("HUD/Joystick").y, 1.f, 1e-5f);
  EXPECT_TRUE(hands.Tap("HUD/Controls/Jump", 1));
  EXPECT_EQ(jumps, 1);
  EXPECT_EQ(jumpClicks, 1);
  EXPECT_NEAR(hands.JoystickOf("HUD/Joystick").y, 1.f, 1e-5f);  // still held
  hands.Release(0);
  EXPECT_EQ(hands.JoystickOf("HUD/Joystick"), Vector2(0.f));
  hands.SetJoystick("HUD/Joystick", {-0.5f, 0.f});
  EXPECT_NEAR(hands.JoystickOf("HUD/Joystick").x, -0.5f, 1e-5f);
  EXPECT_TRUE(hands.Tap("HUD/Controls/Jump"));
  hands.SetJoystick("HUD/Joystick", {0.f, 0.f});
  EXPECT_EQ(hands.JoystickOf("HUD/Joystick"), Vector2(0.f));
  EXPECT_EQ(jumps, 2);

  // The driver reports what a player would see.
  EXPECT_EQ(hands.TextOf("HUD/Level"), "Level 3");
  EXPECT_EQ(hands.SpriteOf("HUD/Controls/Attack"), "attack");
  EXPECT_TRUE(hands.Interactable("HUD/Controls/Attack"));
  hands.Get<Button>("HUD/Controls/Attack")->SetInteractable(false);
  EXPECT_FALSE(hands.Interactable("HUD/Controls/Attack"));
  EXPECT_NEAR(hands.ColorOf("HUD/Controls/Attack").a, 0.5f, 1e-6f);  // the disabled tint
  hands.Find("HUD/Controls")->SetActive(false);
  EXPECT_FALSE(hands.Shown("HUD/Controls/Jump"));
  EXPECT_FALSE(hands.Tap("HUD/Controls/Jump"));
  EXPECT_FALSE(hands.Tap("HUD/Nowhere"));
  EXPECT_EQ(jumps, 2);
}

TEST_F(InputPath, PanGestureSeesOnlyPointersNoControlTook) {
  PanGesture* pan = world.CreateObject("Gestures")->AddComponent<PanGesture>();
  pan->minimumDistance = 0;
  std::vector<GestureState> states;
  pan->onStateChanged.AddListener([&](PanGesture& g) { states.push_back(g.state()); });
  // A press on the jump button is the button's alone.
  hands.Tap("HUD/Controls/Jump");
  EXPECT_TRUE(states.empty());
  // The swipe area shares its pointers: the pan begins at the press (threshold 0).
  hands.PressAt({300, 600});
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0], GestureState::Began);
  EXPECT_EQ(pan->focus(), Vector2(300, 600));
  hands.MoveTo({320, 600});
  hands.ReleaseAt({320, 600});
  EXPECT_EQ(states, (std::vector<GestureState>{GestureState::Began, GestureState::Changed, GestureState::Ended}));
  // With a threshold, small moves do not begin it.
  states.clear();
  pan->minimumDistance = 50;
  hands.PressAt({300, 600});
  hands.MoveTo({310, 600});
  EXPECT_TRUE(states.empty());
  hands.MoveTo({360, 600});
  EXPECT_EQ(states, std::vector<GestureState>{GestureState::Began});
  hands.Release();
  // A swipe area told not to share keeps its pointers.
  states.clear();
  hands.Get<SwipeArea>("HUD/Swipe")->shareWithGestures = false;
  hands.Drag("HUD/Swipe", {100, 0});
  EXPECT_TRUE(states.empty());
}

}  // namespace
}  // namespace fs
