// The four screens on the game's own content, through a player's taps: the lose screen's retry and
// continue, home and back, the win screen, and the segment marks of the HUD's health bars.
#include <gtest/gtest.h>

#include "core/Game.h"
#include "core/LabelManager.h"
#include "core/Map.h"
#include "core/MenuGame.h"
#include "core/MenuHome.h"
#include "core/MenuLose.h"
#include "core/MenuWin.h"
#include "core/OVBootstrapper.h"
#include "core/Portal.h"
#include "enemies/HealthBar.h"
#include "platform/publisher/OVConfig.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/FocusFrame.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "support/GameRun.h"
#include "support/UiTestDriver.h"

namespace fs {
namespace {

const std::string kContent = std::string(FS_SOURCE_DIR) + "/content";
constexpr const char* kRetry = "Canvas/MenuLose/Card/Retry";
constexpr const char* kContinue = "Canvas/MenuLose/Card/Continue";

struct MenuRun {
  ResourceStore store{kContent};
  World world;
  test::UiTestDriver ui{world};

  MenuRun() {
    OVManager::rewardedPolicy = RewardedPolicy::Grant;
    OVBootstrapper::ExecuteOVManager(world);
    store.LoadScene(world, "Scenes/Main");
  }
  ~MenuRun() { OVManager::rewardedPolicy = RewardedPolicy::Grant; }
  Game* game() const { return OVBehaviour::game(); }
  PlayerTPS* player() const { return OVBehaviour::player<PlayerTPS>(); }
  LabelManager* labels() const { return LabelManager::Instance.Get(); }
  void Play(float seconds) { ui.Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
  // Moves the player off the start, then kills them there, 2 points below zero.
  void DieAt(const Vector3& place) {
    player()->controller->SetPosition(place);
    Play(0.2f);
    PlayerTPS* p = player();
    p->TakeDamage(p->currentShieldHP + p->currentExtraHP + p->currentHP + 2.f);
    Play(0.1f);
  }
};

int Lines(const Log::Capture& log, const std::string& start) {
  int n = 0;
  for (auto& l : log.lines()) n += l.text.rfind(start, 0) == 0;
  return n;
}

bool MarksShown(const Ref<HealthBar>& bar) { return bar->measuresParent->gameObject().activeInHierarchy(); }

TEST(Menus, TheLoseScreenShowsOverTheHudWithContinueOffered) {
  MenuRun run;
  run.Play(1.f);
  run.DieAt({0.f, 0.f, 25.f});
  EXPECT_EQ(run.game()->state(), States::Lose);
  EXPECT_TRUE(run.ui.Shown(kRetry));
  EXPECT_TRUE(run.ui.Shown(kContinue));
  EXPECT_TRUE(run.ui.Shown("Canvas/MenuGame"));
  // The backdrop takes the taps: the HUD's buttons cannot be pressed through the lose screen.
  EXPECT_FALSE(run.ui.Tap("Canvas/MenuGame/Back"));
}

TEST(Menus, RetryRefillsHealthBeforeTheReloadAndKeepsExtraHealth) {
  Log::Capture log;
  MenuRun run;
  run.Play(1.f);
  PlayerTPS* p = run.player();
  p->currentExtraHP = 0;
  run.DieAt({0.f, 0.f, 25.f});
  p->currentExtraHP = 4;  // picked up while down, say: retry must not touch it
  const Map* before = run.game()->map.Get();
  int loads = Lines(log, "[OVAds] interstitial requested");
  ASSERT_TRUE(run.ui.Press(kRetry));
  run.ui.Release();  // the click happens on this frame, the reload comes 0.25 s later
  EXPECT_FLOAT_EQ(p->currentHP, p->baseHP);
  EXPECT_EQ(run.game()->map.Get(), before);  // not reloaded yet
  EXPECT_TRUE(p->invincible);
  EXPECT_EQ(run.game()->state(), States::Playing);
  run.Play(0.5f);
  EXPECT_NE(run.game()->map.Get(), before);
  EXPECT_EQ(Lines(log, "[OVAds] interstitial requested"), loads + 1);
  EXPECT_FLOAT_EQ(p->currentHP, p->baseHP);
  EXPECT_FLOAT_EQ(p->currentExtraHP, 4.f);
  EXPECT_TRUE(p->controller->canMove);
  EXPECT_FALSE(run.ui.Shown("Canvas/MenuLose"));
  run.Play(0.2f);
  EXPECT_FLOAT_EQ(run.labels()->healthBar->directFill->fillAmount, 1.f);
  run.Play(3.f);
  EXPECT_FALSE(p->invincible);
}

TEST(Menus, ContinueResumesWhereThePlayerFellWithFullHealthAndControl) {
  MenuRun run;
  run.Play(1.f);
  PlayerTPS* p = run.player();
  p->currentExtraHP = 0;
  // A ride had taken control away when the player fell.
  p->PlayerCanAct(false);
  run.DieAt({3.f, 0.f, 30.f});
  Vector3 fell = p->transform().position();
  const Map* map = run.game()->map.Get();
  ASSERT_TRUE(run.ui.Tap(kContinue));
  run.Play(0.5f);
  EXPECT_EQ(run.game()->state(), States::Playing);
  EXPECT_EQ(run.game()->map.Get(), map);  // no reload
  EXPECT_LT(Math::Distance(p->transform().position(), fell), 0.1f);
  EXPECT_FLOAT_EQ(p->currentHP, p->baseHP);
  EXPECT_FLOAT_EQ(p->currentExtraHP, p->baseExtraHP);  // the excess of the heal went here (capped)
  EXPECT_TRUE(p->invincible);
  EXPECT_TRUE(p->controller->canMove);
  EXPECT_FALSE(run.ui.Shown("Canvas/MenuLose"));
  EXPECT_TRUE(run.ui.Shown("Canvas/MenuGame"));
}

TEST(Menus, ARefusedVideoLeavesTheLoseScreenAsItWas) {
  MenuRun run;
  run.Play(1.f);
  PlayerTPS* p = run.player();
  run.DieAt({0.f, 0.f, 25.f});
  float health = p->currentHP;
  OVManager::rewardedPolicy = RewardedPolicy::Deny;
  ASSERT_TRUE(run.ui.Tap(kContinue));
  run.Play(0.5f);
  EXPECT_EQ(run.game()->state(), States::Lose);
  EXPECT_FLOAT_EQ(p->currentHP, health);
  EXPECT_FALSE(p->invincible);
  EXPECT_FALSE(p->controller->canMove);
  EXPECT_TRUE(run.ui.Shown(kContinue));
  // A second try that is granted still works.
  OVManager::rewardedPolicy = RewardedPolicy::Grant;
  ASSERT_TRUE(run.ui.Tap(kContinue));
  run.Play(0.1f);
  EXPECT_EQ(run.game()->state(), States::Playing);
}

TEST(Menus, BackGoesHomeAndPlayComesBackEachBehindAnInterstitial) {
  Log::Capture log;
  MenuRun run;
  run.Play(1.f);
  int ads = Lines(log, "[OVAds] interstitial requested");
  ASSERT_TRUE(run.ui.Tap("Canvas/MenuGame/Back"));
  EXPECT_EQ(run.game()->state(), States::Home);
  EXPECT_TRUE(run.ui.Shown("Canvas/MenuHome/Play"));
  EXPECT_TRUE(run.ui.Shown("Canvas/MenuGame"));  // under the home screen
  ASSERT_TRUE(run.ui.Tap("Canvas/MenuHome/Play"));
  EXPECT_EQ(run.game()->state(), States::Playing);
  EXPECT_FALSE(run.ui.Shown("Canvas/MenuHome"));
  EXPECT_EQ(Lines(log, "[OVAds] interstitial requested"), ads + 2);
  EXPECT_EQ(Lines(log, "[OVAnalytics] game_started"), 2);
}

TEST(Menus, NextOnTheWinScreenGoesHome) {
  MenuRun run;
  run.Play(1.f);
  run.game()->Win();
  run.Play(0.1f);
  ASSERT_TRUE(run.ui.Tap("Canvas/MenuWin/Card/Next"));
  EXPECT_EQ(run.game()->state(), States::Home);
  EXPECT_FALSE(run.ui.Shown("Canvas/MenuWin"));
}

TEST(Menus, TheHudShowsSettingsAndTurnsTheMusicOff) {
  MenuRun run;
  run.Play(1.f);
  EXPECT_TRUE(run.ui.Shown("Canvas/MenuGame/Setting"));
  OVConfig* config = OVManager::instance->config.Get();
  EXPECT_TRUE(config->SoundEffect);
  EXPECT_FALSE(config->SoundMusic);  // no new music track starts from now on
  ASSERT_TRUE(run.ui.Tap("Canvas/MenuGame/Setting"));
  EXPECT_TRUE(run.ui.Shown("Canvas/Settings/Panel"));
}

TEST(Menus, NoSegmentMarksOnHealthAndExtraWhileAShieldIsUp) {
  MenuRun run;
  run.Play(1.f);
  PlayerTPS* p = run.player();
  LabelManager* labels = run.labels();
  p->baseExtraHP = 4;  // a fresh character has no extra pool: as after the fourth health talent
  p->currentExtraHP = 4;
  labels->BarManager();
  EXPECT_FALSE(run.ui.Shown("Canvas/MenuGame/Vitals/ShieldHealthBar"));  // no shield pool yet
  EXPECT_TRUE(MarksShown(labels->healthBar));
  EXPECT_TRUE(MarksShown(labels->extraHealthBar));
  EXPECT_EQ(labels->healthBar->measureCount(), 9);  // every point of 10
  p->baseShieldHP = 3;
  p->currentShieldHP = 3;
  labels->BarManager();  // as after a health talent purchase
  EXPECT_TRUE(run.ui.Shown("Canvas/MenuGame/Vitals/ShieldHealthBar"));
  EXPECT_FALSE(MarksShown(labels->healthBar));
  EXPECT_FALSE(MarksShown(labels->extraHealthBar));
  EXPECT_TRUE(MarksShown(labels->shieldHealthBar));  // on the bar that takes the hits now
  p->TakeDamage(1);
  EXPECT_FALSE(MarksShown(labels->healthBar));
  p->TakeDamage(2);  // the shield is down
  EXPECT_TRUE(MarksShown(labels->healthBar));
  EXPECT_TRUE(MarksShown(labels->extraHealthBar));
  EXPECT_FALSE(MarksShown(labels->shieldHealthBar));
}

TEST(Menus, AHudWithoutItsSettingsForcesMusicOffAsTheDefault) {
  ResourceStore store{kContent};
  World world;
  OVBootstrapper::ExecuteOVManager(world);
  OVConfig* config = OVManager::instance->config.Get();
  ASSERT_TRUE(config);
  config->SoundMusic = true;
  config->SoundEffect = false;
  world.CreateObject("HUD")->AddComponent<MenuGame>();
  world.Step(1.f / 60.f);
  EXPECT_TRUE(config->SoundEffect);
  EXPECT_FALSE(config->SoundMusic);
  config->SoundMusic = true;  // the configuration is shared by every run of this program
}

// ---- touch controls after a map change (the wipe must not stay over the HUD)

TEST(TouchAfterMapChange, PauseAndJoystickAnswerTouchesAfterAPortalAndOnASavedGame) {
  enum class Start { PortalTrip, SavedGame };
  for (Start start : {Start::PortalTrip, Start::SavedGame}) {
    SCOPED_TRACE(start == Start::PortalTrip ? "after a portal trip" : "restart on a saved game");
    auto progress = KeyValueStore::InMemory();
    if (start == Start::SavedGame) {
      progress->SetString("ZONE1", "ImperialRoad");
      progress->SetInt("MAP1", 1);
      progress->SetInt("PORTAL1", 0);
    }
    GameRun run(std::move(progress));
    test::UiTestDriver ui(run.world);
    run.Play(2.f);
    if (start == Start::PortalTrip) {
      Portal* forward = run.game()->map->portalsPoints.at(1).Get();
      // The first road's exit opens when its guards fall; the trip is what matters here.
      if (forward->_isLocked && forward->unlockType == UnlockType::EnemiesCleared) forward->Unlock();
      OVBehaviour::player<PlayerTPS>()->controller->SetPosition(forward->transform().position());
      run.Play(3.f);  // the trip, the wipe in and out
    }
    ASSERT_EQ(run.game()->map->mapID, 1);
    ASSERT_EQ(run.game()->state(), States::Playing);

    const char* stick = "Canvas/MenuGame/Controls/MoveJoystick";
    Vector3 before = run.playerPosition();
    ui.HoldJoystick(stick, {0.f, 1.f});
    EXPECT_GT(ui.JoystickOf(stick).y, 0.5f) << "the stick follows the thumb";
    ui.Frames(30);
    ui.Release();
    EXPECT_GT(Math::Distance(run.playerPosition() * Vector3(1, 0, 1), before * Vector3(1, 0, 1)), 1.f)
        << "the player walked";

    EXPECT_TRUE(ui.Tap("Canvas/MenuGame/Back")) << "the pause button takes the tap";
    run.Play(0.2f);
    EXPECT_EQ(run.game()->state(), States::Home);
    EXPECT_TRUE(ui.Tap("Canvas/MenuHome/Play"));
    run.Play(0.2f);
    EXPECT_EQ(run.game()->state(), States::Playing);
  }
}

// The pointer test of a filled image: only the drawn part catches a press, and fill 0 catches none.
TEST(TouchAfterMapChange, AFilledImageCatchesPointersOnlyWhereItIsDrawn) {
  MenuRun run;
  run.Play(1.f);
  GameObject* wipe = run.ui.Find("Canvas/MenuGame/RadialOut");
  ASSERT_NE(wipe, nullptr);
  wipe->SetActive(true);
  Image* image = wipe->GetComponent<Image>();
  struct Case {
    float fill;
    bool covers;
  };
  for (Case c : {Case{0.f, false}, Case{1.f, true}}) {
    image->SetFillAmount(c.fill);
    EXPECT_EQ(run.ui.Tap("Canvas/MenuGame/Back"), !c.covers) << "fill " << c.fill;
    run.Play(0.1f);
    if (run.game()->state() == States::Home) {
      run.game()->SetState(States::Playing);
      run.Play(0.1f);
    }
  }
  // Half a turn counter-clockwise from the bottom covers the right half only.
  image->SetFillAmount(0.5f);
  World& w = run.world;
  const UiNode* left = w.GetModule<UiSystem>().Raycast({w.screenWidth() * 0.25f, w.screenHeight() * 0.5f});
  EXPECT_TRUE(left == nullptr || &left->rect->gameObject() != wipe);
  const UiNode* right = w.GetModule<UiSystem>().Raycast({w.screenWidth() * 0.75f, w.screenHeight() * 0.5f});
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(&right->rect->gameObject(), wipe);
}

// ---- the settings panel

TEST(SettingsPanel, ItPausesTheGameShowsLabelledTogglesAndEscOrPadBCloseOnlyThePanel) {
  MenuRun run;
  ASSERT_TRUE(run.ui.input().LoadBindings(run.store));
  run.Play(1.f);
  const std::string panel = "Canvas/Settings/Panel";
  const std::string row = panel + "/Row/";
  enum class Closer { Esc, PadB, CloseButton, Backdrop };
  for (Closer closer : {Closer::Esc, Closer::PadB, Closer::CloseButton, Closer::Backdrop}) {
    SCOPED_TRACE(static_cast<int>(closer));
    ASSERT_TRUE(run.ui.Tap("Canvas/MenuGame/Setting"));
    ASSERT_TRUE(run.ui.Shown(panel));
    for (auto [toggle, label] :
         {std::pair{"Sound", "Sound"}, std::pair{"Music", "Music"}, std::pair{"Vibration", "Vibration"}}) {
      EXPECT_EQ(run.ui.TextOf(row + toggle + "/Label"), label);
      EXPECT_TRUE(run.ui.Shown(row + toggle + "/Icon"));
    }
    EXPECT_EQ(run.ui.TextOf(row + "Sound/Pill/State"), "ON");

    // Holding W (or the stick) behind the panel walks nobody: the game is paused.
    Vector3 before = run.player()->transform().position();
    run.ui.input().KeyDown("W");
    run.Play(1.f);
    run.ui.input().KeyUp("W");
    run.Play(0.1f);
    EXPECT_LT(Math::Distance(run.player()->transform().position(), before), 1e-3f);
    EXPECT_EQ(run.world.clock().timeScale, 0.f);

    switch (closer) {
      case Closer::Esc: run.ui.PressKey("Escape"); break;
      case Closer::PadB: run.ui.PressPad("B"); break;
      case Closer::CloseButton: EXPECT_TRUE(run.ui.Tap(panel + "/Close")); break;
      case Closer::Backdrop: run.ui.PressAt({20.f, 20.f}), run.ui.Release(); break;
    }
    EXPECT_FALSE(run.ui.Shown(panel));
    EXPECT_EQ(run.game()->state(), States::Playing) << "the panel closed, no home screen opened under it";
    EXPECT_EQ(run.world.clock().timeScale, 1.f);
  }

  // A toggle shows its state: OFF and a slash over the icon, then ON again.
  ASSERT_TRUE(run.ui.Tap("Canvas/MenuGame/Setting"));
  ASSERT_TRUE(run.ui.Tap(row + "Music"));
  EXPECT_EQ(run.ui.TextOf(row + "Music/Pill/State"), "OFF");
  EXPECT_TRUE(run.ui.Shown(row + "Music/Icon/Off"));
  ASSERT_TRUE(run.ui.Tap(row + "Music"));
  EXPECT_EQ(run.ui.TextOf(row + "Music/Pill/State"), "ON");
  EXPECT_FALSE(run.ui.Shown(row + "Music/Icon/Off"));
  run.ui.PressKey("Escape");

  // From the home screen Esc closes the panel and leaves the home screen as it was.
  ASSERT_TRUE(run.ui.Tap("Canvas/MenuGame/Back"));
  ASSERT_EQ(run.game()->state(), States::Home);
  ASSERT_TRUE(run.ui.Tap("Canvas/MenuHome/Setting"));
  ASSERT_TRUE(run.ui.Shown(panel));
  run.ui.PressKey("Escape");
  EXPECT_FALSE(run.ui.Shown(panel));
  EXPECT_EQ(run.game()->state(), States::Home);
  EXPECT_TRUE(run.ui.Shown("Canvas/MenuHome"));
}

// ---- keys and pad on every screen

// The focus ring is shown around `path` (what a keyboard or pad player sees as focused).
bool RingAround(test::UiTestDriver& ui, const std::string& path) {
  FocusFrame* frame = ui.Get<FocusFrame>("FocusCanvas/Focus");
  RectTransform* target = ui.Get<RectTransform>(path);
  if (!frame || !frame->shown() || !target) return false;
  Rect ring = frame->gameObject().GetComponent<RectTransform>()->screenRect();
  Rect button = target->screenRect();
  return ring.x < button.x && ring.y < button.y && ring.x + ring.width > button.x + button.width &&
         ring.y + ring.height > button.y + button.height && ring.width < button.width * 1.5f;
}

TEST(KeysAndPad, AKeyboardPlayerGoesHomeIntoTheSettingsAndBackIntoPlay) {
  MenuRun run;
  ASSERT_TRUE(run.ui.input().LoadBindings(run.store));
  run.Play(1.f);
  UiSystem& ui = run.world.GetModule<UiSystem>();
  run.ui.PressKey("Escape");  // pause
  run.Play(0.1f);
  ASSERT_EQ(run.game()->state(), States::Home);
  Vector3 before = run.player()->transform().position();
  run.ui.PressKey("S");  // on a menu the movement keys walk the focus, not the player
  EXPECT_TRUE(RingAround(run.ui, "Canvas/MenuHome/Play"));
  run.ui.PressKey("Down");
  EXPECT_EQ(ui.focus(), run.ui.Get<Button>("Canvas/MenuHome/Setting"));
  EXPECT_TRUE(RingAround(run.ui, "Canvas/MenuHome/Setting"));
  run.ui.PressKey("Enter");
  ASSERT_TRUE(run.ui.Shown("Canvas/Settings/Panel"));
  // The focus moved onto the panel; walk to the sound row and switch it off.
  for (int i = 0; i < 4 && ui.focus() != run.ui.Get<Button>("Canvas/Settings/Panel/Row/Sound"); ++i)
    run.ui.PressKey("Tab");
  ASSERT_EQ(ui.focus(), run.ui.Get<Button>("Canvas/Settings/Panel/Row/Sound"));
  run.ui.PressKey("Space");
  EXPECT_EQ(run.ui.TextOf("Canvas/Settings/Panel/Row/Sound/Pill/State"), "OFF");
  run.ui.PressKey("Escape");
  EXPECT_FALSE(run.ui.Shown("Canvas/Settings/Panel"));
  EXPECT_EQ(run.game()->state(), States::Home);
  run.ui.PressKey("Up");
  run.ui.PressKey("Up");
  EXPECT_EQ(ui.focus(), run.ui.Get<Button>("Canvas/MenuHome/Play")) << "the order wraps";
  run.ui.PressKey("Enter");
  run.Play(0.1f);
  EXPECT_EQ(run.game()->state(), States::Playing);
  EXPECT_LT(Math::Distance(run.player()->transform().position(), before), 0.05f);
  EXPECT_FALSE(run.ui.Get<FocusFrame>("FocusCanvas/Focus")->shown()) << "no ring over the HUD";

  // Esc pauses (the home screen comes up with its first button focused for a player on keys) and
  // Esc again resumes; a mouse press hides the ring.
  run.ui.PressKey("Escape");
  ASSERT_EQ(run.game()->state(), States::Home);
  EXPECT_TRUE(RingAround(run.ui, "Canvas/MenuHome/Play"));
  run.ui.PressAt({5.f, 5.f});
  run.ui.Release();
  EXPECT_FALSE(run.ui.Get<FocusFrame>("FocusCanvas/Focus")->shown());
  run.ui.PressKey("Escape");
  run.Play(0.1f);
  EXPECT_EQ(run.game()->state(), States::Playing);
}

TEST(KeysAndPad, APadPlayerAnswersTheLoseAndWinScreens) {
  MenuRun run;
  ASSERT_TRUE(run.ui.input().LoadBindings(run.store));
  run.Play(1.f);
  run.DieAt({0.f, 0.f, 25.f});
  ASSERT_EQ(run.game()->state(), States::Lose);
  run.ui.PressPad("DPadDown");
  EXPECT_TRUE(RingAround(run.ui, kContinue));
  run.ui.PressPad("DPadDown");
  EXPECT_TRUE(RingAround(run.ui, kRetry));
  run.ui.PressPad("A");
  run.Play(2.f);
  EXPECT_EQ(run.game()->state(), States::Playing);
  EXPECT_GT(run.player()->currentHP, 0.f);

  run.game()->Win();
  run.Play(0.1f);
  run.ui.PressPad("A");  // the ring goes to the only button and presses it
  run.Play(0.1f);
  EXPECT_EQ(run.game()->state(), States::Home);
  run.ui.PressPad("Start");
  run.Play(0.1f);
  EXPECT_EQ(run.game()->state(), States::Playing);
}

// Every button of every screen is reachable by the focus keys (or has a key of its own).
TEST(KeysAndPad, EveryMenuButtonCanTakeTheFocus) {
  ResourceStore store(kContent);
  World world;
  OVBootstrapper::ExecuteOVManager(world);
  store.LoadScene(world, "Scenes/Main");
  std::vector<std::string> missing;
  for (const char* screen :
       {"Canvas/MenuHome", "Canvas/MenuLose", "Canvas/MenuWin", "Canvas/Settings", "Canvas/Bonus"}) {
    test::UiTestDriver ui(world);
    GameObject* root = ui.Find(screen);
    ASSERT_NE(root, nullptr) << screen;
    for (Button* b : root->GetComponentsInChildren<Button>(true)) {
      bool backdrop = b->gameObject().name() == "Backdrop" || b->gameObject().name() == "Version";
      if (!b->focusable && b->action.empty() && !backdrop) missing.push_back(b->gameObject().name());
    }
  }
  EXPECT_TRUE(missing.empty()) << ::testing::PrintToString(missing);
}

}  // namespace
}  // namespace fs
