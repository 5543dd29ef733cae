// The touch controls: the HUD's action buttons as the game's content builds them, pressed by a
// finger, a key or a pad; the jump on press, the hub behind a rewarded video, the element and
// weapon looks, the hand signs, the button groups and the single-instance managers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/BattleManager.h"
#include "core/Game.h"
#include "core/OVBootstrapper.h"
#include "elements/ElementManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "player/ButtonEventHandler.h"
#include "player/ButtonManagerTPS.h"
#include "player/CharacterTPS.h"
#include "player/JoystickManagerTPS.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "presentation/SoundManager.h"
#include "support/UiTestDriver.h"

namespace fs {
namespace {

// Checks the touch controls at two levels. The Controls fixture puts the UI/Controls template on a
// hand-built canvas beside a minimal player; its tests tap, press keys or pad buttons, or call the
// button manager, then read back button states, sprites, animators and sounds. GameRun loads the
// whole Scenes/Main instead, for the hub's rewarded video and for the layout against the rest of
// the HUD. Both run OVBootstrapper before loading content. The managers and the rewarded-video
// settings are reached through statics, so a test that changes such a setting has to put it back.
const std::string kContent = std::string(FS_SOURCE_DIR) + "/content";
constexpr float kFrame = 1.f / 60.f;

// The HUD controls of the game's content on a canvas laid out for 540x960, with a small player
// (battle, element and body parts) whose body animator knows the three hand-sign triggers.
struct Controls : ::testing::Test {
  // Members are destroyed in reverse order of declaration, so the store outlives the world whose
  // objects were made from it, and the driver goes before the world it was built on.
  ResourceStore store{kContent};
  World world;
  test::UiTestDriver ui{world};
  AnimatorController signs;
  GameObject* canvas = nullptr;
  PlayerTPS* player = nullptr;
  ButtonManagerTPS* buttons = nullptr;

  void SetUp() override {
    OVBootstrapper::ExecuteOVManager(world);
    ASSERT_TRUE(ui.input().LoadBindings(store));
    canvas = world.CreateObject("Canvas");
    Canvas* c = canvas->AddComponent<Canvas>();
    c->referenceResolution = {540.f, 960.f};  // the HUD canvas: follows the width of a portrait screen
    c->matchWidthOrHeight = 0.f;
    // The player comes before the controls, so it already exists when their scripts come to life.
    MakePlayer();
    GameObject* original = store.LoadTemplate("UI/Controls");
    ASSERT_NE(original, nullptr);
    // The copy's manager becomes ButtonManagerTPS::Instance, which is read just below, so the copy
    // has to be made first.
    world.Instantiate(*original, &canvas->transform());
    buttons = ButtonManagerTPS::Instance.Get();
    ASSERT_NE(buttons, nullptr);
    ui.Frames(2);
  }

  // Builds the animator controller in memory: three triggers and a lone Idle state without
  // transitions. With no transition to use a trigger up, it stays set after a sign, and a test can
  // read it back with GetBool.
  void MakePlayer() {
    for (const char* trigger : {"Jutsu0", "Jutsu1", "Jutsu2"}) {
      AnimatorParameter p;
      p.name = trigger;
      p.type = AnimatorParameterType::Trigger;
      signs.parameters.push_back(p);
    }
    AnimatorState idle;
    idle.name = "Idle";
    signs.states.push_back(idle);
    GameObject* p = world.CreateObject("FxPlayer");
    // Kept inactive while the parts are added, so they come alive together at SetActive(true) with
    // their siblings already in place.
    p->SetActive(false);
    GameObject* body = world.CreateObject("Body", &p->transform());
    body->AddComponent<Animator>()->controller = &signs;
    CharacterTPS* character = body->AddComponent<CharacterTPS>();
    auto* controller = p->AddComponent<PlayerControllerTPS>();
    auto* battle = p->AddComponent<BattleManager>();
    auto* elements = p->AddComponent<ElementManager>();
    player = p->AddComponent<PlayerTPS>();
    p->SetActive(true);
    // The links are set by hand after activation, so they hold whatever the components' own
    // start-up did.
    player->controller = controller;
    player->battleManager = battle;
    player->elementManager = elements;
    player->character = character;
  }

  // Path("Attack") gives "Canvas/Controls/Attack". In the full scene the controls sit under
  // Canvas/MenuGame, so the GameRun tests spell out their own paths.
  static std::string Path(const std::string& control) { return "Canvas/Controls/" + control; }
  // The hand signs stay greyed out until the elements arrive; tests of their wiring unlock them as
  // that build will (a control without a group is left as it is).
  void Unlock(const std::string& control) {
    if (CanvasGroup* g = ui.Find(Path(control))->GetComponent<CanvasGroup>()) g->interactable = true;
  }
  Button* ButtonOf(const std::string& control) { return ui.Get<Button>(Path(control)); }
  // Reuses the control's Animator if the content has one and adds one otherwise. Tests watch its
  // enabled() as a probe: the button's action switches it off, so a disabled animator means the
  // action ran.
  Animator* AddAttention(const std::string& control) {
    GameObject* g = ui.Find(Path(control));
    Animator* a = g->GetComponent<Animator>();
    return a ? a : g->AddComponent<Animator>();
  }
  // Prefers the animator the character has linked, and falls back to the component on the body
  // while that link is empty.
  Animator* body() {
    return player->character->animator.Get() ? player->character->animator.Get()
                                             : player->character->gameObject().GetComponent<Animator>();
  }
  // The player signed: a pooled "Spell" source plays the hand-sign clip.
  int SignSounds() {
    // Counts the sources still playing the clip; the clip is tested for null before its name is
    // read. A sound left over from an earlier sign counts too, so callers wait for it to end
    // before they expect exactly 1.
    int n = 0;
    SoundManager* sound = OVManager::instance->soundManager.Get();
    for (Transform* t : sound->transform().children())
      if (AudioSource* s = t->gameObject().GetComponent<AudioSource>())
        n += s->isPlaying() && s->clip && s->clip->name() == "SignHand";
    return n;
  }
};

TEST_F(Controls, JumpActsOnThePressAndAClickWithoutAPressNeverJumps) {
  Animator* attention = AddAttention("Jump");
  ButtonEventHandler* handler = buttons->bJump.Get();
  ASSERT_NE(handler, nullptr);
  int downs = 0, ups = 0;
  // The listeners count raw presses and releases. Across the test downs goes to 1 with the finger,
  // 2 with Space and 3 with the pad's A, while the bare Click() and the presses during the air
  // move add nothing.
  handler->onPointerDown.AddListener([&] { ++downs; });
  handler->onPointerUp.AddListener([&] { ++ups; });

  ASSERT_TRUE(ui.Press(Path("Jump")));  // finger still down
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(ups, 0);
  EXPECT_FALSE(attention->enabled());  // the jump ran on the press
  ui.Release();
  EXPECT_EQ(ups, 1);

  // Re-arms the probe: the press above switched it off, so without this the next check could not
  // tell whether the click had jumped.
  attention->SetEnabled(true);
  ButtonOf("Jump")->Click();  // a click alone (no press) is not a jump
  ui.Frames();
  EXPECT_TRUE(attention->enabled());
  EXPECT_EQ(downs, 1);

  ui.input().KeyDown("Space");  // the key presses the same button: the jump comes at key down
  ui.Frames();
  EXPECT_EQ(downs, 2);
  EXPECT_FALSE(attention->enabled());
  ui.input().KeyUp("Space");
  ui.Frames();

  // An unusable jump has to stop the finger and the key alike before onPointerDown, so downs is
  // still 2 after both attempts.
  buttons->SetJumpUsable(false);  // during an air move
  ui.Tap(Path("Jump"));
  ui.PressKey("Space");
  EXPECT_EQ(downs, 2);
  buttons->SetJumpUsable(true);
  ui.PressPad("A");
  EXPECT_EQ(downs, 3);
}

TEST_F(Controls, KeysAndPadPressOnlyTheButtonsAPlayerCouldTap) {
  // One press and its expected result. The pad flag decides whether key names a keyboard key or a
  // pad button; shown and usable set the button's state before the press.
  struct Case {
    const char* key;
    bool pad;
    const char* control;
    bool shown, usable;
    int clicks;
  };
  // The rows expecting 0 clicks cover a hidden button (L on Lock, E on Interact) and a shown but
  // unusable one (Y on Interact, H on Hub). The same buttons also appear with 1, so a missing
  // binding cannot pass for a refused press.
  const Case cases[] = {
      {"K", false, "Attack", true, true, 1},   {"X", true, "Attack", true, true, 1},
      {"L", false, "Lock", false, true, 0},    {"L", false, "Lock", true, true, 1},
      {"RB", true, "Lock", true, true, 1},     {"E", false, "Interact", false, true, 0},
      {"E", false, "Interact", true, true, 1}, {"Y", true, "Interact", true, false, 0},
      {"1", false, "Sign1", true, true, 1},    {"DPadLeft", true, "Sign1", true, true, 1},
      {"2", false, "Sign2", true, true, 1},    {"DPadUp", true, "Sign2", true, true, 1},
      {"3", false, "Sign3", true, true, 1},    {"DPadRight", true, "Sign3", true, true, 1},
      {"H", false, "Hub", true, false, 0},     {"H", false, "Hub", true, true, 1},
  };
  struct DenyVideos {  // the hub stays put
    DenyVideos() { OVManager::rewardedPolicy = RewardedPolicy::Deny; }
    // Restores the shared policy when the test leaves this scope, including when an ASSERT returns
    // early.
    ~DenyVideos() { OVManager::rewardedPolicy = RewardedPolicy::Grant; }
  } deny;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " -> " + c.control);
    Button* b = ButtonOf(c.control);
    ASSERT_NE(b, nullptr);
    b->gameObject().SetActive(c.shown);
    // Opens the control's group, so that only the case's own shown and usable flags decide whether
    // the press gets through.
    Unlock(c.control);
    b->SetInteractable(c.usable);
    int clicks = 0;
    ListenerId id = b->onClick.AddListener([&] { ++clicks; });
    if (c.pad)
      ui.PressPad(c.key);
    else
      ui.PressKey(c.key);
    EXPECT_EQ(clicks, c.clicks);
    // The listener refers to this pass's clicks variable, so it has to go before the pass ends.
    // Several buttons come up in more than one row and would otherwise call it again.
    b->onClick.RemoveListener(id);
    // A sign that was pressed stays unusable until its sequence completes; enabling the signs
    // again keeps one case from affecting the next.
    buttons->JutsuEnable();
  }
}

TEST_F(Controls, AttackAndLockStopTheirAttentionAnimationAndLockSoundsAWhoosh) {
  for (const char* control : {"Attack", "Lock"}) {
    SCOPED_TRACE(control);
    ui.Find(Path(control))->SetActive(true);
    Unlock(control);
    Animator* attention = AddAttention(control);
    // Stands in for a button caught in mid-swell at 1.3. Stopping the animation alone would leave
    // it enlarged, so the tap also has to bring the scale back to exactly 1.
    ui.Find(Path(control))->transform().SetLocalScale(Vector3(1.3f));
    ASSERT_TRUE(ui.Tap(Path(control)));
    EXPECT_FALSE(attention->enabled());
    EXPECT_EQ(ui.Find(Path(control))->transform().localScale(), Vector3(1.f));
  }
  SoundManager* sound = OVManager::instance->soundManager.Get();
  // Lock is tapped last in the loop, so the clip read here is the one left on the UI source after
  // its tap.
  AudioSource* source = sound->GetEffectAudioSource("AudioSourceEffects-UI");
  ASSERT_NE(source, nullptr);
  ASSERT_TRUE(source->clip);
  EXPECT_EQ(source->clip->name(), "FistWoosh4");
}

TEST_F(Controls, AHandSignGivenWhileAPowerIsInUseStillSignsButLeavesItsButtonUsable) {
  struct Case {
    const char* control;
    const char* trigger;
    bool usingPower;
    bool usableAfter;
  };
  // The button stays usable exactly when a power was in use. Sign1 runs both ways, first without a
  // power and later with one, so the difference comes from the power and not from the button.
  const Case cases[] = {
      {"Sign1", "Jutsu0", false, false},
      {"Sign2", "Jutsu1", true, true},
      {"Sign3", "Jutsu2", false, false},
      {"Sign1", "Jutsu0", true, true},
  };
  for (const char* control : {"Sign1", "Sign2", "Sign3"}) Unlock(control);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.control) + (c.usingPower ? " during a power" : ""));
    buttons->JutsuEnable();
    ui.Frames(60);  // earlier sign sounds end
    player->character->usingPower = c.usingPower;
    // Clears what an earlier case left behind. Jutsu0 is set by the first case and expected again
    // in the fourth, which would pass without any signing if the trigger were still set.
    body()->ResetTrigger(c.trigger);
    ASSERT_TRUE(ui.Tap(Path(c.control)));
    EXPECT_TRUE(body()->GetBool(c.trigger)) << "the signing animation plays either way";
    EXPECT_EQ(SignSounds(), 1) << "and so does the sound";
    EXPECT_EQ(ui.Interactable(Path(c.control)), c.usableAfter);
  }
  // Signs taken wait until the sequence completes: the third sign re-enables all three.
  player->character->usingPower = false;
  player->elementManager->currentSkillID.clear();  // a fresh sequence after the cases above
  player->elementManager->_previousID.clear();
  buttons->JutsuEnable();
  for (const char* control : {"Sign1", "Sign2"}) ui.Tap(Path(control));
  for (const char* control : {"Sign1", "Sign2"}) EXPECT_FALSE(ui.Interactable(Path(control))) << control;
  EXPECT_TRUE(ui.Interactable(Path("Sign3")));
  int clicks = 0;
  ButtonOf("Sign2")->onClick.AddListener([&] { ++clicks; });
  // Sign2 has already been taken, so its key has to be refused just like a tap; the listener sees
  // no click.
  ui.PressKey("2");
  EXPECT_EQ(clicks, 0);
  // Sign1 and Sign2 are taken, so this is the third sign: it completes the sequence and makes all
  // three buttons usable again, itself included.
  ui.Tap(Path("Sign3"));
  for (const char* control : {"Sign1", "Sign2", "Sign3"}) EXPECT_TRUE(ui.Interactable(Path(control))) << control;
}

TEST_F(Controls, EachElementDressesAttackAndJumpAndNoneShowsTheWeapon) {
  struct Case {
    ElementType element;
    const char* name;
    const char* attackIcon;
    bool pulses;
  };
  // The cases run on one set of buttons with no reset between them. None follows frost, so it
  // starts from a pulsing button and has to settle at a scale of exactly 1.
  const Case cases[] = {
      {ElementType::fire, "Fire", "spellFire", true},    {ElementType::wind, "Wind", "spellWind", true},
      {ElementType::water, "Water", "spellWater", true}, {ElementType::thunder, "Thunder", "spellThunder", true},
      {ElementType::frost, "Frost", "spellFrost", true}, {ElementType::none, "None", "Fist", false},
  };
  Transform& attack = ui.Find(Path("Attack"))->transform();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets the element on the manager as well as passing it to ElementToUi, so both agree wherever
    // the UI code looks it up.
    player->elementManager->currentElementType = c.element;
    buttons->ElementToUi(c.element);
    EXPECT_EQ(ui.SpriteOf(Path("Attack")), std::string("button") + c.name);
    EXPECT_EQ(ui.SpriteOf(Path("Jump")), std::string("button") + c.name);
    EXPECT_EQ(ui.SpriteOf(Path("Attack/Icon")), c.attackIcon);  // none: the weapon, at once
    EXPECT_EQ(ui.SpriteOf(Path("Jump/Icon")), std::string("jump") + c.name);
    // Each change of element has to replace the tween before it. If they piled up, the count would
    // be 2 by the second case and 6 by the last.
    EXPECT_EQ(Tweens::Count(&attack, TweenKind::Scale), 1) << "one pulse or one settle, never stacked";
    ui.Frames(30);
    if (c.pulses)
      EXPECT_GT(attack.localScale().x, 1.05f);
    else
      EXPECT_FLOAT_EQ(attack.localScale().x, 1.f);
  }
  // The element colours come from the packs: fire's background is the fire colour.
  player->elementManager->currentElementType = ElementType::fire;
  buttons->ElementToUi(ElementType::fire);
  Color fire = ui.Get<Image>(Path("Attack"))->color;
  // The expected channels are bytes scaled to 0..1: 0x6a is 106, or about 0.416, and 0x2a is 42,
  // or about 0.165. The tolerance of 0.01 allows for a rounding of some two byte steps.
  EXPECT_NEAR(fire.r, 1.f, 0.01f);
  EXPECT_NEAR(fire.g, 0x6a / 255.f, 0.01f);
  EXPECT_NEAR(fire.b, 0x2a / 255.f, 0.01f);
}

TEST_F(Controls, WeaponUIPicksTheLastImageOfThatNameAndAnUnknownNameClearsIt) {
  Image* first = buttons->spriteWeapons.front().Get();
  // The copy answers to the same name as the first image. Only its sprite is changed, so the icon
  // shows which of the two was picked.
  Image* last = world.Instantiate(*first, first->transform().parent());
  last->sprite = "FistGold";
  buttons->spriteWeapons.push_back(last);

  buttons->WeaponUI("Fist");
  EXPECT_EQ(buttons->currentSpriteWeapon.Get(), last);
  EXPECT_EQ(ui.SpriteOf(Path("Attack/Icon")), "FistGold");

  buttons->WeaponUI("Katana");  // no image of that name
  EXPECT_FALSE(buttons->currentSpriteWeapon);
  EXPECT_FALSE(ui.Get<Image>(Path("Attack/Icon"))->enabled()) << "no blank panel on the attack button";

  player->elementManager->currentElementType = ElementType::water;
  buttons->ElementToUi(ElementType::water);
  buttons->WeaponUI("Fist");  // with an element charged the spell icon stays
  // The weapon is recorded even though the icon keeps showing the spell, and the icon that the
  // unknown name had switched off is visible again.
  EXPECT_EQ(buttons->currentSpriteWeapon.Get(), last);
  EXPECT_EQ(ui.SpriteOf(Path("Attack/Icon")), "spellWater");
  EXPECT_TRUE(ui.Get<Image>(Path("Attack/Icon"))->enabled());
}

TEST_F(Controls, GroupsSwitchTheDesignerListAndInteractHasItsOwnSwitch) {
  // The five controls that the group calls switch together. Hub, MoveJoystick, Lock and Interact
  // are outside the group, and the checks below make sure they are left alone.
  const std::vector<std::string> group = {"Attack", "Jump", "Sign1", "Sign2", "Sign3"};
  for (auto& n : group) Unlock(n);
  EXPECT_FALSE(ui.Shown(Path("Interact"))) << "hidden until something is in reach";
  EXPECT_FALSE(ui.Shown(Path("Lock"))) << "hidden until an enemy is in range";
  // The hub is made usable first, so finding it still usable after the group is switched off shows
  // that the group call did not touch it.
  buttons->SetHubUsable(true);

  buttons->InteractablesButtons(false);  // the player cannot act
  for (auto& n : group) EXPECT_FALSE(ui.Interactable(Path(n))) << n;
  EXPECT_TRUE(ui.Interactable(Path("Hub")));
  buttons->InteractablesButtons(true);
  for (auto& n : group) EXPECT_TRUE(ui.Interactable(Path(n))) << n;

  buttons->ActivablesButtons(false);  // a conversation opens
  for (auto& n : group) EXPECT_FALSE(ui.Shown(Path(n))) << n;
  EXPECT_TRUE(ui.Shown(Path("Hub")));
  EXPECT_TRUE(ui.Shown(Path("MoveJoystick")));
  buttons->ActivablesButtons(true);
  for (auto& n : group) EXPECT_TRUE(ui.Shown(Path(n))) << n;
  // Bringing the group back must not reveal Lock, which was hidden before the conversation and has
  // its own reason to appear.
  EXPECT_FALSE(ui.Shown(Path("Lock")));

  buttons->SetInterract(true);
  EXPECT_TRUE(ui.Shown(Path("Interact")));
  buttons->SetInterract(false);
  EXPECT_FALSE(ui.Shown(Path("Interact")));
}

// Attack and the hand signs answer a tap, their key and the pad, also after the player gets control
// back at a map change.
TEST_F(Controls, AttackAndTheHandSignsAnswerTapsKeysAndThePad) {
  struct Case {
    const char* control;
    const char* key;
    const char* pad;
  };
  const Case idle[] = {{"Sign1", "1", "DPadLeft"}, {"Sign2", "2", "DPadUp"}, {"Sign3", "3", "DPadRight"}};
  // The second pass repeats the checks after InteractablesButtons(true), so a control that only
  // works in its initial state is caught.
  for (bool afterControlBack : {false, true}) {
    if (afterControlBack) buttons->InteractablesButtons(true);  // what a map load's full control does
    for (const Case& c : idle) {
      SCOPED_TRACE(std::string(c.control) + (afterControlBack ? " after control came back" : ""));
      EXPECT_TRUE(ui.Shown(Path(c.control)));
      EXPECT_TRUE(ui.Interactable(Path(c.control)));
      EXPECT_GT(ui.ColorOf(Path(c.control)).a, 0.6f) << "not drawn greyed out";
      int clicks = 0;
      ButtonOf(c.control)->onClick.AddListener([&] { ++clicks; });
      // A sign taken waits for the end of its sequence: the signs are made usable before each press.
      ui.Tap(Path(c.control));
      // Without this the tapped sign would refuse the key and the pad, and clicks would stop at 1
      // instead of reaching 3.
      buttons->JutsuEnable();
      ui.PressKey(c.key);
      buttons->JutsuEnable();
      ui.PressPad(c.pad);
      buttons->JutsuEnable();
      EXPECT_EQ(clicks, 3);
      // The listener refers to this pass's clicks variable, and the same button comes round again
      // in the second pass.
      ButtonOf(c.control)->onClick.RemoveAllListeners();
    }
  }
  // Jump and attack work; the greyed hub button stays readable: an opaque dark plate under its white label.
  EXPECT_TRUE(ui.Interactable(Path("Jump")));
  EXPECT_TRUE(ui.Interactable(Path("Attack")));
  EXPECT_GT(ui.ColorOf(Path("Attack")).a, 0.6f);
  buttons->SetHubUsable(false);  // as on the road's first maps
  Color hub = ui.ColorOf(Path("Hub"));
  EXPECT_GT(hub.a, 0.6f);
  EXPECT_LT(std::max({hub.r, hub.g, hub.b}), 0.2f);
}

TEST_F(Controls, ASecondManagerIsWarnedAboutAndTheFirstStays) {
  JoystickManagerTPS* sticks = JoystickManagerTPS::Instance.Get();
  ASSERT_NE(sticks, nullptr);
  EXPECT_FALSE(ui.Shown(Path("FullscreenJoystick")));
  EXPECT_EQ(sticks->moveJoystick.Get(), ui.Get<Joystick>(Path("MoveJoystick")));
  // The capture has to be in place before the second copy is made, because the managers log their
  // warnings while it is being instantiated.
  Log::Capture log;
  world.Instantiate(*store.LoadTemplate("UI/Controls"), &canvas->transform());
  EXPECT_EQ(log.Count("Huh... it seems you have two instance of JoystickManagerTPS."), 1);
  EXPECT_EQ(log.Count("Huh... it seems you have two instance of ButtonManagerTPS."), 1);
  EXPECT_EQ(JoystickManagerTPS::Instance.Get(), sticks);
  EXPECT_EQ(ButtonManagerTPS::Instance.Get(), buttons);
}

TEST_F(Controls, TheLayoutStaysOnScreenWithoutOverlapsAndWithinThumbReach) {
  // All nine controls, including Lock and Interact, which are normally hidden; each is activated
  // below so the layout is judged with everything on screen at once.
  const char* controls[] = {"MoveJoystick", "Attack", "Jump", "Sign1", "Sign2", "Sign3", "Lock", "Interact", "Hub"};
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}, std::pair{1080, 2340}, std::pair{720, 1280}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    world.SetScreenSize(w, h);
    // The canvas follows the width, so one layout unit is w / 540 pixels. At 1080 wide that is 2:
    // the side margin of 24 becomes 48 pixels and the smallest target of 64 becomes 128.
    float unit = w / 540.f;
    for (const char* n : controls) ui.Find(Path(n))->SetActive(true);
    std::vector<Rect> rects;
    for (const char* n : controls) {
      SCOPED_TRACE(n);
      Rect r = ui.Get<RectTransform>(Path(n))->screenRect();
      rects.push_back(r);
      EXPECT_GE(r.x, 24.f * unit);  // safe margins: sides, home bar, notch
      EXPECT_LE(r.x + r.width, w - 24.f * unit);
      // Screen y grows upwards, so the 40 units are kept free at the bottom edge and the 50 units
      // at the top.
      EXPECT_GE(r.y, 40.f * unit);
      EXPECT_LE(r.y + r.height, h - 50.f * unit);
      EXPECT_GE(std::min(r.width, r.height), 64.f * unit) << "a thumb-sized target";
    }
    // Compares each pair once: nine controls make 36 pairs.
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const Rect &a = rects[i], &b = rects[j];
        // Two rectangles are apart if one ends before the other begins on either axis. The
        // comparison is <=, so controls that merely touch do not count as overlapping.
        bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
        EXPECT_TRUE(apart) << controls[i] << " overlaps " << controls[j];
      }
    // The stick under the left thumb, the actions under the right one, both in the lower half.
    Vector2 stick = ui.CenterOf(Path("MoveJoystick"));
    EXPECT_LT(stick.x, w * 0.3f);
    EXPECT_LT(stick.y, h * 0.2f);
    for (const char* n : {"Attack", "Jump", "Sign1", "Sign2", "Sign3", "Lock", "Interact"}) {
      Vector2 c = ui.CenterOf(Path(n));
      EXPECT_GT(c.x, w * 0.5f) << n;
      EXPECT_LT(c.y, h * 0.45f) << n;
    }
    Vector2 attack = ui.CenterOf(Path("Attack")), jump = ui.CenterOf(Path("Jump"));
    EXPECT_GT(attack.x, w * 0.75f);
    EXPECT_GT(jump.y, attack.y) << "jump sits above attack";
  }
}

// ---- the hub button in the running game

struct GameRun {
  ResourceStore store{kContent};
  World world;
  test::UiTestDriver ui{world};
  // Only loads the scene and steps no frames, so tests play a second first to get the first map
  // running. No input bindings are loaded here, unlike in the Controls fixture; the hub test works
  // by tapping.
  GameRun() {
    OVBootstrapper::ExecuteOVManager(world);
    store.LoadScene(world, "Scenes/Main");
  }
  // These settings are static and outlive the run. The hub test makes a new run for each answer,
  // so a Deny or a question left on would carry over into the next one.
  ~GameRun() {
    OVManager::rewardedPolicy = RewardedPolicy::Grant;
    OVManager::askPlayer = false;
  }
  Game* game() const { return OVBehaviour::game(); }
  // Adding 0.5 before the cast rounds to the nearest frame, so a product that falls just short of
  // a whole number does not lose one: 0.5 s gives 30 frames.
  void Play(float seconds) { ui.Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
};

TEST(HubButton, ARefusedOrCancelledVideoDoesNothingAndAWatchedOneTakesThePlayerHome) {
  const char* hub = "Canvas/MenuGame/Controls/Hub";
  // Refused denies the video outright, Cancelled puts a question that is later answered with no,
  // and Watched keeps the default policy, which grants the reward.
  enum class Answer { Refused, Cancelled, Watched };
  for (Answer answer : {Answer::Refused, Answer::Cancelled, Answer::Watched}) {
    SCOPED_TRACE(static_cast<int>(answer));
    GameRun run;
    run.Play(1.f);
    ASSERT_EQ(run.game()->currentZone, "ImperialRoad");
    EXPECT_FALSE(run.ui.Interactable(hub)) << "no way home from the road's first maps";
    // The hub is greyed out on this map, as just checked, so it has to be made usable before a tap
    // can reach the video at all.
    ButtonManagerTPS::Instance->SetHubUsable(true);
    // Holds the reply handed to the prompt until the test answers it. For the other two answers no
    // prompt is installed, so it stays empty and the block after the tap is skipped.
    std::function<void(bool)> pending;
    if (answer == Answer::Refused) OVManager::rewardedPolicy = RewardedPolicy::Deny;
    if (answer == Answer::Cancelled) {
      OVManager::askPlayer = true;
      OVManager::instance->rewardedPrompt = [&](std::function<void(bool)> reply) { pending = std::move(reply); };
    }
    std::vector<States> changes;
    // Added only after the first second, so the state changes of loading are not recorded. Watched
    // then gives exactly Home and Playing, and the other answers give none.
    run.game()->onStateChange.AddListener([&](States s) { changes.push_back(s); });
    ASSERT_TRUE(run.ui.Tap(hub));
    if (pending) {
      run.Play(0.5f);  // the player looks at the question, then says no
      pending(false);
    }
    run.Play(1.f);
    if (answer == Answer::Watched) {
      EXPECT_EQ(run.game()->currentZone, "Hub");
      EXPECT_EQ(changes, (std::vector<States>{States::Home, States::Playing}));
    } else {
      EXPECT_EQ(run.game()->currentZone, "ImperialRoad");
      EXPECT_TRUE(changes.empty());
      EXPECT_EQ(run.game()->state(), States::Playing);
    }
  }
}

TEST(HudControls, TheControlsKeepClearOfTheRestOfTheHud) {
  GameRun run;
  run.Play(1.f);
  const char* controls[] = {"MoveJoystick", "Attack", "Jump", "Sign1", "Sign2", "Sign3", "Lock", "Interact", "Hub"};
  const char* others[] = {"Vitals", "Back", "Setting"};
  for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
    run.world.SetScreenSize(w, h);
    for (const char* c : controls) {
      GameObject* g = run.ui.Find(std::string("Canvas/MenuGame/Controls/") + c);
      ASSERT_NE(g, nullptr) << c;
      g->SetActive(true);
      Rect a = g->GetComponent<RectTransform>()->screenRect();
      for (const char* o : others) {
        RectTransform* r = run.ui.Get<RectTransform>(std::string("Canvas/MenuGame/") + o);
        // A panel that the scene does not have is skipped, not failed.
        if (!r) continue;
        Rect b = r->screenRect();
        bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
        EXPECT_TRUE(apart) << c << " overlaps " << o << " at " << w << "x" << h;
      }
    }
  }
}

// Landscape and odd window sizes keep the phone's layout: a portrait column in the middle, scaled
// by the window's height, with every control inside it and clear of the rest of the HUD.
TEST(HudControls, OtherWindowSizesKeepThePortraitLayoutCentredAndScaledByTheHeight) {
  GameRun run;
  run.Play(1.f);
  const char* controls[] = {"MoveJoystick", "Attack", "Jump", "Sign1", "Sign2", "Sign3", "Lock", "Interact", "Hub"};
  const char* others[] = {"Vitals", "Back", "Setting"};
  struct Size {
    int w, h;
  };
  for (Size size : {Size{540, 960}, Size{1080, 1920}, Size{1280, 720}, Size{800, 600}}) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    run.world.SetScreenSize(size.w, size.h);
    // The column keeps the 540:960 shape and is limited by whichever side is shorter for it. A
    // 1280x720 window gives 720 * 540 / 960 = 405 pixels, so left is 437.5 and unit is 0.75; at
    // 540x960 the column fills the window and left is 0.
    float column = std::min(float(size.w), size.h * 540.f / 960.f);
    float left = (size.w - column) * 0.5f, unit = column / 540.f;
    std::vector<Rect> rects;
    for (const char* c : controls) {
      GameObject* g = run.ui.Find(std::string("Canvas/MenuGame/Controls/") + c);
      ASSERT_NE(g, nullptr) << c;
      g->SetActive(true);
      Rect r = g->GetComponent<RectTransform>()->screenRect();
      // Half a pixel of slack, since the column can start at a fraction of a pixel, such as 437.5.
      EXPECT_GE(r.x, left + 24.f * unit - 0.5f) << c;
      EXPECT_LE(r.x + r.width, left + column - 24.f * unit + 0.5f) << c;
      EXPECT_GE(r.y, 40.f * unit - 0.5f) << c;
      EXPECT_LE(r.y + r.height, size.h - 50.f * unit + 0.5f) << c;
      rects.push_back(r);
    }
    // The panels join the same list, so the loop below also compares them with each other. In its
    // message indices 0 to 8 are the controls in order, and higher ones are the panels that were
    // found.
    for (const char* o : others)
      if (RectTransform* r = run.ui.Get<RectTransform>(std::string("Canvas/MenuGame/") + o))
        rects.push_back(r->screenRect());
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const Rect &a = rects[i], &b = rects[j];
        bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
        EXPECT_TRUE(apart) << i << " overlaps " << j;
      }
    // The stick stays as large on the screen's height as on the phone.
    Rect stick = run.ui.Get<RectTransform>("Canvas/MenuGame/Controls/MoveJoystick")->screenRect();
    // The stick is 210 units of a 960-unit height, about 0.219 of the screen. On a 720-pixel
    // window that comes to about 157 pixels.
    EXPECT_NEAR(stick.height / size.h, 210.f / 960.f, 0.05f);
    // Every screen lays out in the same column: the home screen's Play button is centred in it.
    Vector2 play = run.ui.Get<RectTransform>("Canvas/MenuHome/Play")->screenRect().center();
    EXPECT_NEAR(play.x, size.w * 0.5f, 1.f);
  }
}

}  // namespace
}  // namespace fs
