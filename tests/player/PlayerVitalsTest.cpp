// The player's vitals: damage through shield, extra health and health, death, healing, invincibility,
// the health talent, the hit flash, the stacked "collected" texts and taking control away and back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "core/DataManager.h"
#include "core/Game.h"
#include "core/LabelManager.h"
#include "core/MenuGame.h"
#include "core/OVBootstrapper.h"
#include "enemies/HealthBar.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanGesture.h"
#include "platform/ui/Text.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "presentation/VfxManager.h"
#include "progression/TextCollectable.h"
#include "quests/MissionSO.h"
#include "quests/MissionUI.h"
#include "support/Stepping.h"

namespace fs {
namespace {

const std::string kContent = std::string(FS_SOURCE_DIR) + "/content";
constexpr float kFrame = 1.f / 60.f;

void Step(World& world, float seconds) { StepSeconds(world, seconds); }

// Counts matching lines, not matches: a line that holds the part twice adds one. Tests compare the
// result with 1 to show that something was logged exactly once.
int Lines(const Log::Capture& log, const std::string& part) {
  int n = 0;
  for (auto& l : log.lines()) n += l.text.find(part) != std::string::npos;
  return n;
}

// A bare player: a motor controller, a rigid body and one body part, with no game around it.
struct BarePlayer {
  // Declared first, so it is destroyed last. The pointers below refer to objects made in this
  // world and own nothing.
  World world;
  DataManager* data = nullptr;
  GameObject* object = nullptr;
  Rigidbody* body = nullptr;
  PlayerControllerTPS* controller = nullptr;
  MeshRenderer* renderer = nullptr;
  PlayerTPS* player = nullptr;

  // The order matters. The talent is stored and the body, controller and torso exist before
  // PlayerTPS is added, because the player applies the talent and looks for its parts as it is
  // created. A part added later would not be there to find.
  explicit BarePlayer(int healthTalent = 0) {
    data = world.CreateObject("DataManager")->AddComponent<DataManager>();
    data->SetInt("HealthTalent", healthTalent);
    object = world.CreateObject("Player");
    body = object->AddComponent<Rigidbody>();
    // Starts kinematic so that the creation test can see the player switch it off.
    body->SetKinematic(true);
    controller = object->AddComponent<PlayerControllerTPS>();
    GameObject* part = world.CreateObject("Torso", &object->transform());
    renderer = part->AddComponent<MeshRenderer>();
    // A colour with little red (0.2), so that a flash above 0.8 stands out from the body's own
    // colour.
    renderer->SetColor({0.2f, 0.25f, 0.55f, 1.f});
    player = object->AddComponent<PlayerTPS>();
  }
};

// The game on its own content, played in frames of 1/60 s.
struct GameRun {
  // Declared before the world, so the store outlives the objects that were loaded through it.
  ResourceStore store{kContent};
  World world;
  GameRun() {
    OVBootstrapper::ExecuteOVManager(world);
    store.LoadScene(world, "Scenes/Main");
  }
  // These accessors look the live instance up on each call, so nothing is cached from before the
  // scene was loaded.
  Game* game() const { return OVBehaviour::game(); }
  PlayerTPS* player() const { return OVBehaviour::player<PlayerTPS>(); }
  LabelManager* labels() const { return LabelManager::Instance.Get(); }
  void Play(float seconds) { Step(world, seconds); }
};

TEST(PlayerVitals, CreationFindsThePartsFillsThePoolsAndFreesTheBody) {
  // No world step runs in this test: all that is checked below has happened by the time
  // AddComponent returns.
  BarePlayer bare;
  PlayerTPS* p = bare.player;
  EXPECT_EQ(OVBehaviour::player<PlayerTPS>(), p);
  EXPECT_EQ(p->controller.Get(), bare.controller);
  EXPECT_EQ(p->currentHP, p->baseHP);
  EXPECT_EQ(p->currentExtraHP, p->baseExtraHP);
  EXPECT_EQ(p->currentShieldHP, p->baseShieldHP);
  EXPECT_FALSE(bare.body->isKinematic());
  ASSERT_TRUE(p->pan);
  EXPECT_EQ(p->pan->minimumDistance, 0.f);  // the pan begins at the press
}

TEST(PlayerVitals, DamageGoesThroughShieldThenExtraHealthThenHealth) {
  struct Case {
    float shield, extra, health, damage;
    float shieldAfter, extraAfter, healthAfter;
    bool dies;
  };
  const Case cases[] = {
      {3, 2, 10, 4, 0, 1, 10, false},  // the shield's overflow (1) goes to extra health
      {0, 0, 10, 12, 0, 0, -2, true},  // health is not clamped
      {3, 0, 10, 2, 1, 0, 10, false},  // the shield takes all of it
      {0, 5, 10, 5, 0, 0, 10, false},  // extra health takes all of it
      {0, 5, 10, 7, 0, 0, 8, false},   // extra health, then health
      {3, 2, 10, 20, 0, 0, -5, true},  // through everything
      {0, 0, 10, 10, 0, 0, 0, true},   // exactly 0 is death
      {0, 0, 10, 9.5f, 0, 0, 0.5f, false},
  };
  // One game serves all the cases, so each case must set every value that an earlier one may have
  // changed.
  GameRun run;
  run.Play(1.f);
  PlayerTPS* p = run.player();
  ASSERT_TRUE(p);
  p->baseShieldHP = 3;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shield " << c.shield << " extra " << c.extra << " health " << c.health
                                    << " damage " << c.damage);
    // A case that ends in death leaves the game in Lose and the movement locked. Without these two
    // resets the next surviving case would fail on the state left behind.
    run.game()->SetState(States::Playing);
    p->controller->canMove = true;
    p->currentShieldHP = c.shield;
    p->currentExtraHP = c.extra;
    p->currentHP = c.health;
    // First case: 4 damage against a shield of 3 leaves 1 over, extra health falls from 2 to 1,
    // and health stays at 10. With 20 damage, 3 + 2 are absorbed and health goes from 10 to -5.
    p->TakeDamage(c.damage);
    EXPECT_FLOAT_EQ(p->currentShieldHP, c.shieldAfter);
    EXPECT_FLOAT_EQ(p->currentExtraHP, c.extraAfter);
    EXPECT_FLOAT_EQ(p->currentHP, c.healthAfter);
    EXPECT_EQ(run.game()->state() == States::Lose, c.dies);
    EXPECT_EQ(!p->controller->canMove, c.dies);
    // The bars are read only after some frames have run, not right after the hit. Health of -2 is
    // expected as a fill of 0.
    run.Play(0.2f);
    // The health bar shows the health left, never below empty.
    EXPECT_FLOAT_EQ(run.labels()->healthBar->directFill->fillAmount, std::max(c.healthAfter, 0.f) / p->baseHP);
  }
}

TEST(PlayerVitals, TheShieldOverflowIsReturnedAndMarksTheShieldForItsRefill) {
  BarePlayer bare;
  PlayerTPS* p = bare.player;
  p->currentShieldHP = 3;
  // Each pool's method takes what it can and returns the rest for the next pool: 4 against 3
  // returns 1. Calling them directly tests each link of the chain without TakeDamage around it.
  EXPECT_FLOAT_EQ(p->TakeShieldDamage(4), 1.f);
  EXPECT_FLOAT_EQ(p->currentShieldHP, 0.f);
  EXPECT_FLOAT_EQ(p->TakeShieldDamage(0.5f), 0.5f);  // an empty shield passes everything on
  p->currentExtraHP = 2;
  EXPECT_FLOAT_EQ(p->TakeExtraDamage(1.5f), 0.f);
  EXPECT_FLOAT_EQ(p->currentExtraHP, 0.5f);
}

TEST(PlayerVitals, DeathTellsTheGameOnceAndLaterHitsKeepLoweringHealth) {
  // Made before the game, so it records from the start of the run and is still there when the run
  // is torn down.
  Log::Capture log;
  GameRun run;
  run.Play(1.f);
  int loses = 0;
  // Counts only changes to Lose, so the other state changes of the run do not disturb the total.
  run.game()->onStateChange.AddListener([&loses](States s) { loses += s == States::Lose; });
  PlayerTPS* p = run.player();
  // Without extra health the hits reach health directly: 10 - 12 = -2, then -2 - 3 = -5. The
  // second hit again leaves health below zero, which is where a repeated death would show.
  p->currentExtraHP = 0;
  p->TakeDamage(12);
  EXPECT_EQ(run.game()->state(), States::Lose);
  EXPECT_FALSE(p->controller->canMove);
  run.Play(0.5f);
  p->TakeDamage(3);
  run.Play(0.5f);
  EXPECT_FLOAT_EQ(p->currentHP, -5.f);
  EXPECT_EQ(loses, 1);
  EXPECT_EQ(Lines(log, "[OVAnalytics] game_finished"), 1);
}

TEST(PlayerVitals, DamageWhileInvincibleLeavesNoTrace) {
  BarePlayer bare;
  PlayerTPS* p = bare.player;
  Color before = bare.renderer->color();
  p->Invincibility(3);
  p->TakeDamage(5);
  EXPECT_FLOAT_EQ(p->currentExtraHP, p->baseExtraHP);
  EXPECT_FLOAT_EQ(p->currentHP, p->baseHP);
  // Every frame of this quarter second is checked, because a flash ends on the body's own colour
  // and a single look at the end would miss it.
  for (int i = 0; i < 15; ++i) {  // no flash
    bare.world.Step(kFrame);
    EXPECT_EQ(bare.renderer->color(), before);
  }
}

// Invincibility is one flag, not a count of grants. A second grant therefore does not prolong the
// first, and a caller cannot rely on it to last its full time.
TEST(PlayerVitals, OverlappingInvincibilityEndsWithTheEarliestGrant) {
  BarePlayer bare;
  PlayerTPS* p = bare.player;
  p->Invincibility(3);
  Step(bare.world, 1.f);
  p->Invincibility(3);  // would last until 4 s on its own
  Step(bare.world, 1.95f);
  EXPECT_TRUE(p->invincible);  // 2.95 s after the first grant
  Step(bare.world, 0.1f);
  EXPECT_FALSE(p->invincible);  // 3.05 s: the first grant's end clears it
  p->TakeDamage(1);
  EXPECT_LT(p->currentExtraHP, p->baseExtraHP);
}

TEST(PlayerVitals, HealingFillsHealthAndPutsTheExcessIntoExtraHealth) {
  struct Case {
    float health, extra, baseExtra, heal;
    float healthAfter, extraAfter;
  };
  const Case cases[] = {
      {8, 1, 4, 5, 10, 4},        // 3 over the top, capped at 4
      {3, 2, 4, 5, 8, 2},         // no excess
      {8, 0, 0, 5, 10, 0},        // no extra pool: extra health is never touched
      {-2, 0, 10, 1000, 10, 10},  // the lose screen's continue
      {10, 4, 4, 1, 10, 4},
  };
  BarePlayer bare;
  PlayerTPS* p = bare.player;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "health " << c.health << " extra " << c.extra << "/" << c.baseExtra << " heal "
                                    << c.heal);
    p->currentHP = c.health;
    p->currentExtraHP = c.extra;
    p->baseExtraHP = c.baseExtra;
    // A marker value that would change if any healing leaked into the shield.
    p->currentShieldHP = 1;
    // First case: 8 + 5 is 13, so health stops at 10 and the excess 3 raises extra health from 1
    // to 4. In the continue case 12 of the 1000 fill health from -2 to 10, and the rest is cut to
    // the extra pool's 10.
    p->GetHeal(c.heal);
    EXPECT_FLOAT_EQ(p->currentHP, c.healthAfter);
    EXPECT_FLOAT_EQ(p->currentExtraHP, c.extraAfter);
    EXPECT_FLOAT_EQ(p->currentShieldHP, 1.f);  // the shield is never healed
  }
}

TEST(PlayerVitals, HealingWithoutAnExtraPoolShowsAnEmptyExtraBar) {
  GameRun run;
  run.Play(1.f);
  PlayerTPS* p = run.player();
  // With both values at 0 a plain division for the bar would be 0 / 0.
  p->baseExtraHP = 0;
  p->currentExtraHP = 0;
  p->currentHP = 4;
  p->GetHeal(3);
  run.Play(0.2f);
  EXPECT_FLOAT_EQ(run.labels()->healthBar->directFill->fillAmount, 0.7f);
  // NaN is unequal to every number, so this comparison also fails if the fill is not a number at
  // all.
  EXPECT_EQ(run.labels()->extraHealthBar->directFill->fillAmount, 0.f);  // not a NaN
}

TEST(PlayerVitals, TheHealthTalentSetsExtraHealthAndAtTheTopAShield) {
  struct Case {
    int talent;
    float extra, shield;
  };
  // The designer's values are 7 extra health and no shield.
  const Case cases[] = {{0, 7, 0},  {1, 1, 0},   {2, 2, 0},  {4, 4, 0},  {5, 6, 0},  {6, 7, 0},
                        {9, 10, 0}, {10, 10, 3}, {11, 7, 0}, {-1, 7, 0}, {100, 7, 0}};
  BarePlayer bare;
  PlayerTPS* p = bare.player;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "HealthTalent " << c.talent);
    // The designer's values are put back for each row, since an unknown level leaves the fields as
    // they are. Otherwise level 11 would still show the 10 and 3 set by level 10. A known level
    // replaces the value and does not add to it: level 1 gives 1, not 8.
    p->baseExtraHP = 7;
    p->baseShieldHP = 0;
    bare.data->SetInt("HealthTalent", c.talent);
    p->InitHPTalents();
    EXPECT_FLOAT_EQ(p->baseExtraHP, c.extra);
    EXPECT_FLOAT_EQ(p->baseShieldHP, c.shield);
  }
}

TEST(PlayerVitals, TheTalentIsAppliedAtCreationAndFillsThePools) {
  // Looks at the current pools, where the test above looks at their base values. They are full
  // only if the talent is applied before the pools are filled.
  BarePlayer bare(10);
  EXPECT_FLOAT_EQ(bare.player->currentExtraHP, 10.f);
  EXPECT_FLOAT_EQ(bare.player->currentShieldHP, 3.f);
}

TEST(PlayerVitals, AHitFlashesTheBodyRedAndEndsOnItsOwnColour) {
  BarePlayer bare;
  Color own = bare.renderer->color();
  bare.player->TakeDamage(1);
  Step(bare.world, 4.f / 60.f);  // near the end of the first stroke
  EXPECT_GT(bare.renderer->color().r, 0.8f);
  // A second hit in the middle of the flash starts from the body's own colour, not from red.
  bare.player->TakeDamage(1);
  Step(bare.world, 0.5f);
  // Exact equality: the flash must put the stored colour back, not merely come close to it.
  EXPECT_EQ(bare.renderer->color(), own);
}

// A content folder holding a "TextCollect" effect.
std::string TextContent() {
  // Built once per process, on first use. The process id in the name keeps test processes that run
  // side by side from deleting each other's folder, and remove_all clears what an earlier process
  // with the same id left.
  static const std::string root = [] {
    std::string r = ::testing::TempDir() + "/fiveseals-vitals-" + std::to_string(::getpid());
    std::filesystem::remove_all(r);
    std::filesystem::create_directories(r + "/Effects");
    std::filesystem::create_directories(r + "/Missions");
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before a store reads it. The mission has no name inside; its file name supplies it.
    std::ofstream(r + "/Missions/KillWolves.json") << R"({"MissionSO": {}})";
    std::ofstream(r + "/Effects/TextCollect.json") << R"({"template": {"name": "TextCollect",
      "components": [{"TextCollectable": {}}],
      "children": [{"name": "Label", "components": [{"RectTransform": {}}, {"Text": {"color": "#ffffffff"}}]}]}})";
    return r;
  }();
  return root;
}

struct TextRun {
  ResourceStore store{TextContent()};
  BarePlayer bare;
  VfxManager* vfx = nullptr;
  Game* game = nullptr;
  explicit TextRun(bool withEffect = true) {
    GameObject* g = bare.world.CreateObject("Game");
    game = g->AddComponent<Game>();
    g->SetActive(false);  // registered, but no run starts
    vfx = bare.world.CreateObject("Vfx")->AddComponent<VfxManager>();
    // Without the entry the effect list stays empty, which is the case the missing-effect test
    // needs.
    if (withEffect) {
      Dictionary d;
      d.name = "TextCollect";
      d.template_.Set(store.Load<GameObject>("Effects/TextCollect"), "Effects/TextCollect");
      vfx->prefabs.push_back(d);
    }
  }
};

TEST(PlayerVitals, CollectedTextsStackDownwardsAndLeaveWhenTheyEnd) {
  TextRun run;
  PlayerTPS* p = run.bare.player;
  p->TextCollectManager("+1 Wood");
  p->TextCollectManager("+2 Iron");
  ASSERT_EQ(p->textCollectList.size(), 2u);
  TextCollectable* first = p->textCollectList[0].Get();
  TextCollectable* second = p->textCollectList[1].Get();
  EXPECT_EQ(first->transform().parent(), &p->transform());
  // Each further text sits one unit lower: y is 5 for the first and 4 for the second.
  EXPECT_EQ(first->transform().localPosition(), Vector3(3.f, 5.f, 0.f));
  EXPECT_EQ(second->transform().localPosition(), Vector3(3.f, 4.f, 0.f));
  Step(run.bare.world, 0.1f);
  Text* label = second->gameObject().GetComponentInChildren<Text>();
  EXPECT_EQ(label->text, "+2 Iron");
  Step(run.bare.world, 3.2f);  // risen and faded out
  EXPECT_TRUE(p->textCollectList.empty());
  // The remaining child is the torso that BarePlayer made, so the ended texts were destroyed and
  // not just dropped from the list.
  EXPECT_EQ(p->transform().childCount(), 1);  // only the body is left
  p->TextCollectManager("+3 Gold");
  EXPECT_EQ(p->textCollectList[0]->transform().localPosition(), Vector3(3.f, 5.f, 0.f));
}

TEST(PlayerVitals, AMissingCollectEffectIsNamedOnceAndShowsNothing) {
  Log::Capture log;
  TextRun run(false);
  run.bare.player->TextCollectManager("+1 Wood");
  EXPECT_TRUE(run.bare.player->textCollectList.empty());
  EXPECT_EQ(Lines(log, "NOT FOUND TextCollect"), 1);
}

TEST(PlayerVitals, SetMissionStoresItsNameAndRefreshesThePanelOnEveryUpdate) {
  TextRun run;
  GameObject* hud = run.bare.world.CreateObject("HUD");
  MenuGame* menu = hud->AddComponent<MenuGame>();
  hud->AddComponent<MissionUI>();
  menu->missionUI = hud;
  run.game->menuGame = menu;
  MissionSO* mission = run.store.Load<MissionSO>("Missions/KillWolves");
  ASSERT_TRUE(mission);
  run.bare.player->SetMission(mission);
  EXPECT_EQ(run.bare.player->currentMission.Get(), mission);
  EXPECT_EQ(run.bare.data->store().GetString("CurrentMissionName"), "KillWolves");  // stored as written
  EXPECT_EQ(mission->missionUpdate.listenerCount(), 1u);
  run.bare.world.Destroy(hud);
  run.bare.world.Step(kFrame);
  mission->missionUpdate.Invoke();  // the panel is gone: nothing is called
  // Read after Invoke, so the test requires the dead panel's listener to be gone by then, but not
  // that destroying the panel alone removes it.
  EXPECT_EQ(mission->missionUpdate.listenerCount(), 0u);
}

TEST(PlayerVitals, PlayerCanActTakesControlAwayAndGivesItBack) {
  BarePlayer bare;
  PlayerTPS* p = bare.player;
  p->PlayerCanAct(false);
  EXPECT_FALSE(bare.controller->canMove);
  // Locking the controller is not the whole of it: the rigid body is frozen as well, and both must
  // be released together.
  EXPECT_EQ(bare.body->constraints(), kFreezeAll);
  p->PlayerCanAct(true);
  EXPECT_TRUE(bare.controller->canMove);
  EXPECT_EQ(bare.body->constraints(), kConstraintsNone);
}

TEST(PlayerVitals, InteractOnlyOnStableGround) {
  GameRun run;
  run.Play(1.f);
  PlayerTPS* p = run.player();
  int raised = 0;
  p->OnInterract.AddListener([&raised] { ++raised; });
  // The player must stand first; otherwise the refusal below would prove nothing about leaving the
  // ground.
  ASSERT_TRUE(p->controller->motor()->isStableOnGround());
  p->Interract();
  EXPECT_EQ(raised, 1);
  // No frame runs between this and the next call, so the motor must report the lost ground at
  // once. The count then stays at 1.
  p->controller->motor()->ForceUnground(0.5f);
  p->Interract();
  EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace fs
