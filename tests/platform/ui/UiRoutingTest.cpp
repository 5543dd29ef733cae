// Widgets: pointer routing through overlapping and hidden widgets, press/release/click rules, and
// several fingers held on different controls at once.
#include <gtest/gtest.h>

#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/SwipeArea.h"
#include "platform/ui/UiSystem.h"
#include "support/Stepping.h"

namespace fs {
namespace {

struct Routing : ::testing::Test {
  World world;
  UiSystem& ui = world.GetModule<UiSystem>();
  GameObject* canvas = world.CreateObject("Canvas");

  void SetUp() override { canvas->AddComponent<Canvas>(); }

  // A widget of `size` whose centre sits at `center` on the screen (parent anchored at the centre).
  GameObject* Widget(const char* name, Vector2 center, Vector2 size, GameObject* parent = nullptr) {
    GameObject* g = world.CreateObject(name, &(parent ? parent : canvas)->transform());
    auto* r = g->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = Vector2(0.f);
    r->sizeDelta = size;
    r->SetAnchoredPosition(center);
    g->AddComponent<Image>();
    return g;
  }
  Button* MakeButton(const char* name, Vector2 center, Vector2 size, int* clicks, GameObject* parent = nullptr) {
    auto* b = Widget(name, center, size, parent)->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }
  void Tap(Vector2 p, int id = 0) {
    ui.PointerDown(id, p);
    ui.PointerUp(id, p);
  }
};

TEST_F(Routing, TopMostCatcherWinsAndHiddenOrTransparentBranchesLetPointersThrough) {
  int under = 0, over = 0;
  MakeButton("Under", {100, 100}, {100, 100}, &under);
  GameObject* holder = world.CreateObject("Holder", &canvas->transform());
  holder->AddComponent<RectTransform>()->anchorMax = Vector2(1.f);
  holder->GetComponent<RectTransform>()->anchorMin = Vector2(0.f);
  holder->GetComponent<RectTransform>()->sizeDelta = Vector2(0.f);
  Button* top = MakeButton("Over", {100, 100}, {100, 100}, &over, holder);

  Tap({100, 100});
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 0);

  holder->SetActive(false);  // a hidden parent hides its children from pointers
  Tap({100, 100});
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 1);

  holder->SetActive(true);
  top->SetInteractable(false);  // a greyed-out button still catches the tap: nothing beneath fires
  Tap({100, 100});
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 1);

  top->gameObject().GetComponent<Image>()->raycastTarget = false;
  Tap({100, 100});
  EXPECT_EQ(under, 2);

  top->gameObject().GetComponent<Image>()->raycastTarget = true;
  top->SetInteractable(true);
  holder->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Tap({100, 100});
  EXPECT_EQ(under, 3);
  EXPECT_EQ(over, 1);

  // Outside both: nothing.
  Tap({300, 300});
  EXPECT_EQ(under + over, 4);
}

// A control's key reaches it only where a finger could: not under a panel or screen shown on top
// of it, whose own control of that action takes the key instead.
TEST_F(Routing, ActionsFindOnlyControlsAFingerCouldReach) {
  int hud = 0, close = 0;
  Button* back = MakeButton("Back", {100, 100}, {80, 80}, &hud);
  back->action = "Back";
  Joystick* stick = Widget("Stick", {300, 100}, {120, 120})->AddComponent<Joystick>();
  stick->action = "Move";
  EXPECT_EQ(ui.FindButton("Back"), back);
  EXPECT_EQ(ui.FindJoystick("Move"), stick);

  struct Case {
    const char* name;
    Vector2 center, size;
    bool catches;  // the cover's graphic catches pointers
    bool covers;
  };
  const Case cases[] = {
      {"full-screen backdrop", {400, 400}, {2000, 2000}, true, true},
      {"a panel beside the controls", {700, 700}, {100, 100}, true, false},
      {"a see-through overlay", {400, 400}, {2000, 2000}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* cover = Widget("Cover", c.center, c.size);
    cover->GetComponent<Image>()->raycastTarget = c.catches;
    EXPECT_EQ(ui.FindButton("Back"), c.covers ? nullptr : back);
    EXPECT_EQ(ui.FindJoystick("Move"), c.covers ? nullptr : stick);
    world.Destroy(cover);
  }

  // A modal panel with its own close button of the same action: that one takes the key.
  GameObject* panel = Widget("Panel", {400, 400}, {2000, 2000});
  Button* closeButton = MakeButton("Close", {0, 0}, {60, 60}, &close, panel);
  closeButton->action = "Back";
  EXPECT_EQ(ui.FindButton("Back"), closeButton);
  panel->SetActive(false);
  EXPECT_EQ(ui.FindButton("Back"), back);
}

TEST_F(Routing, LaterCanvasesAndHigherSortOrdersAreOnTop) {
  int a = 0, b = 0;
  MakeButton("A", {50, 50}, {60, 60}, &a);
  GameObject* second = world.CreateObject("Popup");
  Canvas* popup = second->AddComponent<Canvas>();
  MakeButton("B", {50, 50}, {60, 60}, &b, second);
  Tap({50, 50});
  EXPECT_EQ(b, 1);
  popup->sortOrder = -1;
  Tap({50, 50});
  EXPECT_EQ(a, 1);
}

TEST_F(Routing, ClickNeedsPressAndReleaseOnTheSameUsableButton) {
  int clicks = 0, presses = 0, releases = 0;
  Button* b = MakeButton("Jump", {100, 100}, {80, 80}, &clicks);
  b->onPress.AddListener([&] { ++presses; });
  b->onRelease.AddListener([&] { ++releases; });
  int other = 0;
  MakeButton("Other", {300, 100}, {80, 80}, &other);

  // Press acts at once; without a release there is never a click, however many frames pass.
  ui.PointerDown(3, {100, 100});
  EXPECT_EQ(presses, 1);
  StepFrames(world, 10);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(b->pressed());

  // Released elsewhere: release, no click (and the other button gets nothing either).
  ui.PointerMove(3, {300, 100});
  ui.PointerUp(3, {300, 100});
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(other, 0);

  // A release without a press does nothing.
  ui.PointerUp(4, {100, 100});
  EXPECT_EQ(clicks, 0);

  // Made unusable while held: the press ends, the release does not click.
  ui.PointerDown(5, {100, 100});
  b->SetInteractable(false);
  EXPECT_EQ(releases, 2);
  b->SetInteractable(true);
  ui.PointerUp(5, {100, 100});
  EXPECT_EQ(clicks, 0);

  // A cancelled pointer never clicks; a plain tap does.
  ui.PointerDown(6, {100, 100});
  ui.PointerCancel(6);
  EXPECT_EQ(clicks, 0);
  Tap({100, 100}, 7);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(presses, 4);
}

TEST_F(Routing, EachFingerStaysWithWhatItPressed) {
  GameObject* swipeObject = Widget("Swipe", {270, 480}, {540, 960});
  swipeObject->GetComponent<Image>()->color = Color::Clear();
  SwipeArea* swipe = swipeObject->AddComponent<SwipeArea>();
  Joystick* stick = Widget("Joystick", {100, 100}, {160, 160})->AddComponent<Joystick>();
  int jumps = 0, clicks = 0;
  Button* jump = MakeButton("Jump", {450, 100}, {100, 100}, &clicks);
  jump->onPress.AddListener([&] { ++jumps; });
  Vector2 swipeDelta(0.f);
  swipe->onDrag.AddListener([&](const PointerEvent& e) { swipeDelta += e.delta; });

  // Finger 0 holds the joystick to the right; finger 1 drags the camera; finger 2 taps jump.
  ui.PointerDown(0, {100, 100});
  ui.PointerMove(0, {180, 100});
  EXPECT_NEAR(stick->direction().x, 1.f, 1e-5f);
  ui.PointerDown(1, {300, 600});
  ui.PointerMove(1, {330, 590});
  ui.PointerDown(2, {450, 100});
  ui.PointerUp(2, {450, 100});
  EXPECT_EQ(jumps, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(swipeDelta, Vector2(30, -10));
  // The joystick finger wanders over the jump button: it still drives the joystick only.
  ui.PointerMove(0, {450, 100});
  EXPECT_NEAR(stick->direction().x, 1.f, 1e-5f);
  EXPECT_EQ(jumps, 1);
  // The camera finger crosses the joystick: still the swipe area.
  ui.PointerMove(1, {100, 100});
  EXPECT_EQ(swipeDelta, Vector2(-200, -500));
  EXPECT_TRUE(stick->pressed());
  ui.PointerUp(0, {450, 100});
  EXPECT_EQ(stick->direction(), Vector2(0.f));
  EXPECT_TRUE(swipe->pressed());
  ui.PointerUp(1, {100, 100});
  EXPECT_FALSE(swipe->pressed());
  EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, DestroyingOrHidingTheTargetWhileHeldIsSafe) {
  int clicks = 0;
  Button* b = MakeButton("Close", {100, 100}, {80, 80}, &clicks);
  // A click that hides its own screen and destroys the button.
  b->onClick.AddListener([&] { world.Destroy(&b->gameObject()); });
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);
  world.Step(1 / 60.f);

  Button* c = MakeButton("Held", {100, 100}, {80, 80}, &clicks);
  ui.PointerDown(0, {100, 100});
  c->gameObject().SetActive(false);
  EXPECT_FALSE(c->pressed());
  c->gameObject().SetActive(true);
  ui.PointerUp(0, {100, 100});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace fs
