// Effect templates end their own life and move their meshes (EffectLifetime, EffectShape), the content
// checker names every effect, pickup and sprite the game asks for that a catalogue lacks
// (EffectVocabulary), and the game's own catalogue holds every name with templates that behave.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/Game.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "presentation/EffectLifetime.h"
#include "presentation/EffectShape.h"
#include "presentation/EffectVocabulary.h"
#include "presentation/VfxManager.h"
#include "support/SleepingGame.h"

namespace fs {
namespace {

void Write(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

void StepFor(World& world, float seconds) {
  for (float t = 0.f; t < seconds - 1e-4f; t += 1.f / 60.f) world.Step(1.f / 60.f);
}

ParticleSystem* Burst(GameObject& g, float lifetime, bool destroyItself = false) {
  auto* p = g.AddComponent<ParticleSystem>();
  p->looping = false;
  p->duration = 0.1f;
  p->emissionRate = 0;
  p->bursts = {{0.f, 3}};
  p->startLifetime = lifetime;
  if (destroyItself) p->stopAction = ParticleStopAction::Destroy;
  return p;
}

// ---- EffectLifetime

TEST(EffectLifetime, TheEffectGoesWhenItsLastEmitterHasFinished) {
  World world;
  GameObject* root = world.CreateObject("Fx");
  GameObject* quick = world.CreateObject("Quick");
  GameObject* slow = world.CreateObject("Slow");
  quick->transform().SetParent(&root->transform());
  slow->transform().SetParent(&root->transform());
  Burst(*quick, 0.2f, true);  // ends and destroys itself first: that counts as finished
  Burst(*slow, 1.f);
  root->AddComponent<EffectLifetime>();
  Ref<GameObject> fx(root);
  StepFor(world, 0.5f);
  EXPECT_TRUE(fx);
  StepFor(world, 0.8f);
  EXPECT_FALSE(fx);
}

TEST(EffectLifetime, ALifetimeEndsEvenALoopAndAnEffectWithoutEmittersWaitsForIt) {
  struct Case {
    bool emitter;
    float lifetime;
    bool gone;  // after 2 s
  } cases[] = {{true, 1.f, true}, {false, 1.f, true}, {false, 0.f, false}, {true, 0.f, false}};
  for (const Case& c : cases) {
    World world;
    GameObject* root = world.CreateObject("Fx");
    if (c.emitter) root->AddComponent<ParticleSystem>();  // looping by default
    root->AddComponent<EffectLifetime>()->lifetime = c.lifetime;
    Ref<GameObject> fx(root);
    StepFor(world, 0.9f);
    EXPECT_TRUE(fx) << c.emitter << " " << c.lifetime;
    StepFor(world, 1.1f);
    EXPECT_EQ(!fx, c.gone) << c.emitter << " " << c.lifetime;
  }
}

// ---- EffectShape

TEST(EffectShape, CurvesRunOverTheDurationFromTheFirstFramesPoseThenHoldOrWrap) {
  World world;
  GameObject* ring = world.CreateObject("Ring");
  auto* r = ring->AddComponent<MeshRenderer>();
  r->SetColor({1, 0.5f, 0, 0.8f});
  auto* shape = ring->AddComponent<EffectShape>();
  shape->duration = 1.f;
  shape->useScaleOverLifetime = true;
  shape->scaleOverLifetime = Curve::Linear(0, 1, 1, 3);
  shape->useColorOverLifetime = true;
  shape->colorOverLifetime.alphaKeys = {{0.f, 1.f}, {1.f, 0.f}};
  shape->velocity = {0, 2, 0};
  shape->acceleration = {0, -4, 0};
  // The spawner sets the size after creation: the curves start from the pose of the first frame.
  ring->transform().SetLocalScale({2, 2, 2});
  world.Step(1.f / 60.f);
  StepFor(world, 0.5f);
  EXPECT_NEAR(ring->transform().localScale().x, 2 * 2.f, 0.05f);
  EXPECT_NEAR(r->color().a, 0.8f * 0.5f, 0.02f);
  EXPECT_NEAR(r->color().r, 1.f, 1e-5f);
  EXPECT_NEAR(ring->transform().localPosition().y, 2 * 0.5f - 2 * 0.25f, 0.02f);
  StepFor(world, 1.f);  // past the end: the curves hold their last value, the motion goes on
  EXPECT_NEAR(ring->transform().localScale().x, 2 * 3.f, 1e-4f);
  EXPECT_NEAR(r->color().a, 0.f, 1e-4f);
  EXPECT_NEAR(ring->transform().localPosition().y, 2 * 1.5f - 2 * 2.25f, 0.05f);

  shape->loop = true;  // a loop wraps: at 1.5 s it is halfway through its second pass
  EXPECT_NEAR(shape->NormalisedAge(), 0.5f, 0.02f);
}

TEST(EffectShape, SpinTurnsAboutTheLocalAxesFromTheFirstFramesRotation) {
  World world;
  GameObject* coin = world.CreateObject("Coin");
  coin->transform().SetLocalRotation(Math::Euler(0, 30, 0));
  coin->AddComponent<EffectShape>()->spin = {0, 90, 0};
  world.Step(1.f / 60.f);
  StepFor(world, 1.f);
  Vector3 forward = Math::Rotate(coin->transform().localRotation(), Vec3::forward);
  EXPECT_NEAR(Math::SignedAngle(Vec3::forward, forward, Vec3::up), 120.f, 1.f);
}

// ---- EffectVocabulary and the content checker

std::string CheckerContent() {
  static const std::string root = [] {
    std::string r = ::testing::TempDir() + "/fiveseals-effects-content-" + std::to_string(::getpid());
    std::filesystem::remove_all(r);
    Write(r + "/Effects/Spark.json", R"({"template": {"name": "Spark", "children": [
      {"name": "Burst", "components": [{"ParticleSystem": {"looping": false}}]}]}})");
    Write(r + "/Effects/Flat.json", R"({"template": {"name": "Flat", "children": [
      {"name": "Disc", "components": [{"MeshRenderer": {"mesh": "Cylinder"}}]},
      {"name": "Late", "components": [{"ParticleSystem": {}}]}]}})");
    // Every name maps to "Spark" except three left out, one on a template without a timing emitter,
    // one on a template that does not exist; one sprite is missing; the drop table adds "Special".
    std::string prefabs;
    for (const std::string& n : EffectVocabulary::Names({})) {
      if (n == "Poof" || n == "OrbHeal" || n == "GoldChest") continue;
      std::string path = n == "FrostSpawn" ? "Effects/Flat" : n == "IceMuzzle" ? "Effects/Missing" : "Effects/Spark";
      prefabs += std::string(prefabs.empty() ? "" : ",") + "{\"name\": \"" + n + "\", \"template\": \"" + path + "\"}";
    }
    std::string sprites;
    for (const std::string& n : EffectVocabulary::Sprites())
      if (n != "Gem")
        sprites += std::string(sprites.empty() ? "" : ",") + "{\"name\": \"" + n + "\", \"sprite\": \"x\"}";
    Write(r + "/Scenes/Main.json", R"({"scene": [
      {"name": "ResourcesManager", "components": [{"ResourcesManager": {"drops": [{"item": "Special", "value": 1},
                                                                               {"item": "", "value": 2}]}}]},
      {"name": "Effects", "components": [{"VfxManager": {"prefabs": [)" +
                                       prefabs + R"(], "sprites": [)" + sprites + R"(]}}]}]})");
    return r;
  }();
  return root;
}

TEST(EffectVocabulary, TheContentCheckerNamesEveryMissingEffectPickupTemplateAndSprite) {
  Log::Capture log;
  ResourceStore store(CheckerContent());
  const Problems& problems = store.CheckAll();
  std::vector<std::string> mine;
  for (const Problem& p : problems.all())
    if (p.file == "Scenes/Main.json" && p.where.rfind("Effects/VfxManager", 0) == 0) mine.push_back(p.message);
  auto reported = [&mine](const std::string& fragment) {
    return std::count_if(mine.begin(), mine.end(), [&](const std::string& m) { return m.find(fragment) != m.npos; });
  };
  EXPECT_EQ(reported("\"Poof\" but the catalogue has no entry"), 1);
  EXPECT_EQ(reported("\"OrbHeal\" but the catalogue has no entry"), 1);
  EXPECT_EQ(reported("\"GoldChest\" but the catalogue has no entry"), 1);
  EXPECT_EQ(reported("\"Special\" but the catalogue has no entry"), 1);  // from the drop table
  EXPECT_EQ(reported("\"FrostSpawn\" ('Effects/Flat') has no particle system on its root or first child"), 1);
  EXPECT_EQ(reported("the entry \"IceMuzzle\" has no template"), 1);
  EXPECT_EQ(reported("the icon \"Gem\""), 1);
  EXPECT_EQ(mine.size(), 7u);  // nothing else: every other name is there, the empty drop item is no name
}

TEST(EffectVocabulary, ContentWithoutTheEffectsServiceIsLeftAlone) {
  Log::Capture log;
  std::string r = ::testing::TempDir() + "/fiveseals-effects-none-" + std::to_string(::getpid());
  std::filesystem::remove_all(r);
  Write(r + "/Scenes/Main.json", R"({"scene": [{"name": "Camera"}]})");
  ResourceStore store(r);
  EXPECT_TRUE(store.CheckAll().empty());
}

// ---- the game's own effects

struct GameEffects : ::testing::Test {
  Log::Capture log;
  ResourceStore store{std::string(FS_SOURCE_DIR) + "/content"};
  World world;
  Game* game = nullptr;
  Transform* trash = nullptr;
  VfxManager* vfx = nullptr;

  GameEffects() {
    game = SleepingGame(world);
    trash = game->trash.Get();
    vfx = world.CreateObject("VfxManager")->AddComponent<VfxManager>();
    World scene{World::Dormant{}};
    for (GameObject* r : store.LoadScene(scene, "Scenes/Main"))
      if (auto* v = r->GetComponent<VfxManager>()) {
        vfx->prefabs = v->prefabs;
        vfx->sprites = v->sprites;
        vfx->colors = v->colors;
      }
  }
  ~GameEffects() override { OVBehaviour::SetGame(static_cast<Game*>(nullptr)); }
};

TEST_F(GameEffects, EveryOneShotEffectEndsItselfAndLoopsAndPickupsStay) {
  // Looping by design: the auras (the element manager removes them), the stun stars (the enemy),
  // the lit slabs' effects (the slab) and every pickup (collected by the player).
  const std::vector<std::string> stay = {"FireAura", "WindAura",  "WaterAura",   "ThunderAura", "FrostAura",
                                         "StunStar", "WaterFlat", "TornadoLoop", "FireTorch"};
  std::vector<std::string> staying = stay;
  for (const std::string& n : EffectVocabulary::Pickups()) staying.push_back(n);
  std::vector<std::pair<std::string, Ref<GameObject>>> spawned;
  for (const std::string& n : EffectVocabulary::Effects()) {
    spawned.emplace_back(n,
                         Ref<GameObject>(vfx->GetNPlayVfxCustomParent(n, {0, 1, 0}, Math::Euler(-90, 0, 0), trash, 5)));
    ASSERT_TRUE(spawned.back().second) << n;
  }
  for (const std::string& n : EffectVocabulary::Pickups())
    spawned.emplace_back(n, Ref<GameObject>(vfx->GetNPlayVfxCustomParent(n, {}, Math::Identity(), trash, 1)));
  StepFor(world, 0.2f);
  for (auto& [name, fx] : spawned) EXPECT_TRUE(fx) << name << " ended before it could be seen";
  StepFor(world, 9.8f);
  for (auto& [name, fx] : spawned) {
    bool loops = std::find(staying.begin(), staying.end(), name) != staying.end();
    EXPECT_EQ(bool(fx), loops) << name;
  }
  EXPECT_EQ(log.Count("NOT FOUND"), 0);
}

TEST_F(GameEffects, TheCatalogueHoldsEveryNameSpriteAndTheElementColours) {
  for (const std::string& n : EffectVocabulary::Names({})) EXPECT_NE(vfx->GetPrefab(n), nullptr) << n;
  for (const std::string& n : EffectVocabulary::Sprites()) EXPECT_FALSE(vfx->GetSprite(n).empty()) << n;
  for (const char* n : {"fire", "wind", "water", "thunder", "frost", "Coin", "Gem"})
    EXPECT_TRUE(vfx->GetColor(n).has_value()) << n;
  // Crates throw a pickup at its template's own scale; enemies throw orbs at size 5 and the rest at 1.
  EXPECT_EQ(vfx->GetPrefab("OrbXP")->transform().localScale().x, 5.f);
  EXPECT_EQ(vfx->GetPrefab("Copper")->transform().localScale().x, 1.f);
  EXPECT_EQ(log.Count("NOT FOUND"), 0);
}

}  // namespace
}  // namespace fs
