// The effects service on a small content folder of its own: catalogue lookups, spawns under the
// trash container or a parent, recolouring of emitters, and the floating counters' queue and motion.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/Game.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/FloatingGUI.h"
#include "presentation/VfxManager.h"
#include "support/SleepingGame.h"
#include "support/Stepping.h"

namespace fs {
namespace {

void Write(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path) << text;
}

// The folder has another prefix than the one in the sound tests, so the two sets of content stay
// apart even within one process.
std::string Content() {
  static const std::string root = [] {
    // One folder per process: CTest runs the cases of this program side by side.
    std::string r = ::testing::TempDir() + "/fiveseals-vfx-content-" + std::to_string(::getpid());
    std::filesystem::remove_all(r);
    // Start size and speed are left out, so the emitters keep the defaults of 0.3 and 5 that the
    // scaling test counts on. Core does not switch its colour module on either, and the
    // recolouring test relies on that.
    Write(r + "/Effects/Spark.json", R"({"template": {"name": "Spark", "scale": 1, "components": [
      {"ParticleSystem": {"startColor": [1, 0.5, 0, 0.5], "useColorOverLifetime": true,
        "colorOverLifetime": {"colors": [[0, "#ffffff"], [1, "#0000ff"]], "alphas": [[0, 1], [1, 0]]}}}],
      "children": [{"name": "Core", "scale": 2, "components": [
        {"ParticleSystem": {"startColor": [1, 1, 1, 0.8],
          "colorOverLifetime": {"colors": [[0, "#ff0000"], [0.3, "#00ff00"], [1, "#0000ff"]]}}}]}]}})");
    // The spelling of the template's name has to match the catalogue entry in the fixture. The
    // target scale of 1.5 is the size a counter must reach after its pop.
    Write(r + "/UI/FloatingGui.json", R"({"template": {"name": "FlaotingGui", "components": [
      {"RectTransform": {}}, {"CanvasGroup": {}},
      {"FloatingGUI": {"tAmount": "Amount", "canvasGroup": "", "icon": "Icon", "targetScale": 1.5}}],
      "children": [{"name": "Amount", "components": [{"RectTransform": {}}, {"Text": {}}]},
                   {"name": "Icon", "components": [{"RectTransform": {}}, {"Image": {}}]}]}})");
    return r;
  }();
  return root;
}

// Stores the path beside the loaded object, so that the entry can still say which template it
// meant when the object is null.
Dictionary Entry(ResourceStore& store, const std::string& name, const std::string& path) {
  Dictionary d;
  d.name = name;
  d.template_.Set(store.Load<GameObject>(path), path);
  return d;
}

struct VfxRun : ::testing::Test {
  Log::Capture log;
  ResourceStore store{Content()};
  World world;
  Game* game = nullptr;
  Transform* trash = nullptr;
  VfxManager* vfx = nullptr;

  // The holder stays inactive while the component is added and its catalogue is filled, so the
  // manager has its tables before activation starts it. Spawns without a parent go to the trash of
  // the sleeping game.
  VfxRun() {
    game = SleepingGame(world);
    trash = game->trash.Get();
    GameObject* holder = world.CreateObject("VfxManager");
    holder->SetActive(false);
    vfx = holder->AddComponent<VfxManager>();
    // The order counts: the lookup test expects Spark at index 0.
    vfx->prefabs = {Entry(store, "Spark", "Effects/Spark"), Entry(store, "FlaotingGui", "UI/FloatingGui")};
    vfx->sprites = {{"Coin", "icon_coin"}, {"Gem", "icon_gem"}};
    vfx->colors = {{"Fire", Color{1.f, 0.42f, 0.16f, 1.f}}};
    holder->SetActive(true);
  }
};

TEST_F(VfxRun, LookupsAreExactAndMissingNamesSpawnNothing) {
  EXPECT_EQ(game->vfxManager.Get(), vfx);
  EXPECT_EQ(vfx->GetPrefab("Spark"), vfx->prefabs[0].template_.Get());
  EXPECT_EQ(vfx->GetSprite("Gem"), "icon_gem");
  EXPECT_EQ(vfx->GetColor("Fire")->g, 0.42f);
  // Has to come before the failed lookups below, since the log keeps everything from the start of
  // the test.
  EXPECT_EQ(log.CountLevel(Log::Level::Warning), 0);

  // Names are case sensitive. A miss gives null for a prefab, an empty string for a sprite and no
  // value for a colour, with one warning for each.
  EXPECT_EQ(vfx->GetPrefab("spark"), nullptr);
  EXPECT_EQ(vfx->GetSprite("Diamond"), "");
  EXPECT_FALSE(vfx->GetColor("Ice"));
  EXPECT_EQ(log.Count(Log::Level::Warning, "[VFXMANAGER] EFFECT NOT FOUND spark"), 1);
  EXPECT_EQ(log.Count(Log::Level::Warning, "[VFXMANAGER] SPRITE NOT FOUND Diamond"), 1);
  EXPECT_EQ(log.Count(Log::Level::Warning, "[VFXMANAGER] COLOR NOT FOUND Ice"), 1);

  // Here the name is known but its template was not loaded. The result is null as for an unknown
  // name, but the warning also gives the path.
  Dictionary broken;
  broken.name = "Broken";
  broken.template_.Set(nullptr, "Effects/Broken");
  vfx->prefabs.push_back(broken);
  EXPECT_EQ(vfx->GetPrefab("Broken"), nullptr);
  EXPECT_EQ(
      log.Count(Log::Level::Warning, "[VFXMANAGER] EFFECT NOT FOUND Broken (template 'Effects/Broken' not loaded)"), 1);

  Transform& enemy = world.CreateObject("Enemy")->transform();
  // This call returns nothing, so the empty trash checked below is the only proof that it spawned
  // nothing.
  vfx->GetNPlayVfx("Nope", {}, Math::Identity(), 5);
  EXPECT_EQ(vfx->GetNPlayVfxCustomParent("Nope", {}, Math::Identity(), &enemy, 3), nullptr);
  EXPECT_EQ(vfx->GetNPlayVfxCustomParentWithColor("Nope", {}, Math::Identity(), &enemy, Color::Black(), 3), nullptr);
  EXPECT_EQ(trash->childCount(), 0);
  EXPECT_EQ(enemy.childCount(), 0);
}

TEST_F(VfxRun, SpawnsTakeThePoseTheParentAndTheSizeAsScale) {
  Transform& enemy = world.CreateObject("Enemy")->transform();
  enemy.SetPosition({10, 0, 0});
  vfx->GetNPlayVfx("Spark", {1, 2, 3}, Math::Euler(0, 90, 0), 5);
  ASSERT_EQ(trash->childCount(), 1);
  Transform& free = *trash->GetChild(0);
  // The size argument becomes a uniform local scale, so 5 gives (5, 5, 5).
  EXPECT_EQ(free.localScale(), Vector3(5, 5, 5));
  EXPECT_NEAR(Math::Distance(free.position(), {1, 2, 3}), 0.f, 1e-5f);

  // The position is in world space: (10, 5, 0) under an enemy at (10, 0, 0) becomes the local
  // position (0, 5, 0).
  GameObject* star = vfx->GetNPlayVfxCustomParent("Spark", {10, 5, 0}, Math::Identity(), &enemy, 3);
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(star->transform().parent(), &enemy);
  EXPECT_EQ(star->transform().localScale(), Vector3(3, 3, 3));
  EXPECT_NEAR(Math::Distance(star->transform().localPosition(), {0, 5, 0}), 0.f, 1e-5f);
  // Each request is a new instance: nothing is pooled.
  vfx->GetNPlayVfx("Spark", {}, Math::Identity(), 1);
  EXPECT_EQ(trash->childCount(), 2);
}

TEST_F(VfxRun, ParticlesScaleWithTheSpawnedTreeOnceAndTheTemplateStaysAsItIs) {
  // "Spark": a root emitter (start size 0.3, speed 5) and a child "Core" at scale 2.
  Transform& enemy = world.CreateObject("Enemy")->transform();
  // A parent scale other than 1 shows that the fit uses the whole chain of scales and not just the
  // requested size.
  enemy.SetLocalScale({2, 2, 2});
  GameObject* fx = vfx->GetNPlayVfxCustomParent("Spark", {}, Math::Identity(), &enemy, 3);
  ASSERT_NE(fx, nullptr);
  auto emitters = fx->GetComponentsInChildren<ParticleSystem>(true);
  ASSERT_EQ(emitters.size(), 2u);
  // The root gets 2 x 3 = 6, so its size goes from 0.3 to 1.8 and its speed from 5 to 30. The
  // child gets 12, which gives 3.6 and 60.
  const float k[2] = {2 * 3, 2 * 3 * 2};  // parent x size (x the child's own scale)
  for (int i = 0; i < 2; ++i) {
    EXPECT_FLOAT_EQ(emitters[i]->startSize, 0.3f * k[i]) << i;
    EXPECT_FLOAT_EQ(emitters[i]->startSpeed, 5.f * k[i]) << i;
  }
  // The template is shared by later spawns, so the fit must change only the copy.
  auto originals = vfx->GetPrefab("Spark")->GetComponentsInChildren<ParticleSystem>(true);
  EXPECT_FLOAT_EQ(originals[1]->startSize, 0.3f);
  // A second spawn is fitted from the template again, not from the first copy.
  GameObject* small = vfx->GetNPlayVfxCustomParent("Spark", {}, Math::Identity(), trash, 0.5f);
  // Half size times the child's own scale of 2 is 1, so the speed is 5 again. A fit that started
  // from the first copy's 60 would miss this.
  EXPECT_FLOAT_EQ(small->GetComponentsInChildren<ParticleSystem>(true)[1]->startSpeed, 5.f);
  VfxManager::FitEmittersToScale(nullptr);  // nothing to fit, nothing happens
}

TEST_F(VfxRun, RecolouringKeepsWhiteStartsAndAlphasAndRewritesEveryColourKey) {
  // The tint's alpha of 0.1 differs from both start alphas, 0.5 and 0.8, so the checks can tell
  // which alpha was kept.
  const Color tint{0.2f, 0.6f, 1.f, 0.1f};
  GameObject* fx = vfx->GetNPlayVfxCustomParent("Spark", {}, Math::Identity(), trash, 1);
  ASSERT_NE(fx, nullptr);
  VfxManager::SetColorAll(fx, tint);
  auto emitters = fx->GetComponentsInChildren<ParticleSystem>(true);
  ASSERT_EQ(emitters.size(), 2u);
  EXPECT_EQ(emitters[0]->startColor, (Color{0.2f, 0.6f, 1.f, 0.5f}));  // own alpha kept
  EXPECT_EQ(emitters[1]->startColor, (Color{1, 1, 1, 0.8f}));          // white start left alone
  EXPECT_TRUE(emitters[0]->useColorOverLifetime);
  EXPECT_FALSE(emitters[1]->useColorOverLifetime);  // the module's switch is the designer's
  // The key times are those of the template. Recolouring replaces the colour at each key but must
  // not move, add or drop keys.
  const std::vector<float> times[2] = {{0.f, 1.f}, {0.f, 0.3f, 1.f}};
  for (int i = 0; i < 2; ++i) {
    const Gradient& g = emitters[i]->colorOverLifetime;
    ASSERT_EQ(g.colorKeys.size(), times[i].size()) << i;
    for (size_t k = 0; k < g.colorKeys.size(); ++k) {
      EXPECT_EQ(g.colorKeys[k].time, times[i][k]);
      // The colour keys take the whole tint, alpha included. The fade is held in separate alpha
      // keys, which stay as they were.
      EXPECT_EQ(g.colorKeys[k].color, tint);
    }
  }
  EXPECT_EQ(emitters[0]->colorOverLifetime.alphaKeys.size(), 2u);
  EXPECT_EQ(emitters[0]->colorOverLifetime.alphaKeys[1].alpha, 0.f);

  // Tinted spawns change every start colour, white ones too, alphas kept.
  GameObject* tinted = vfx->GetNPlayVfxCustomParentWithColor("Spark", {}, Math::Identity(), nullptr, tint, 1);
  ASSERT_NE(tinted, nullptr);
  // With a null parent the spawn falls back to the trash container.
  EXPECT_EQ(tinted->transform().parent(), trash);
  auto t = tinted->GetComponentsInChildren<ParticleSystem>(true);
  EXPECT_EQ(t[0]->startColor, (Color{0.2f, 0.6f, 1.f, 0.5f}));
  EXPECT_EQ(t[1]->startColor, (Color{0.2f, 0.6f, 1.f, 0.8f}));
}

TEST_F(VfxRun, QueuedCountersStartHalfASecondApartInOrderAndInstantOnesAtOnce) {
  Transform& display = world.CreateObject("CoinDisplay")->transform();
  Transform& other = world.CreateObject("GemDisplay")->transform();
  std::vector<FloatingGUI*> guis;
  for (int i = 0; i < 3; ++i)
    guis.push_back(vfx->CreateFloatingGui(&display, i + 1, "Coin", 100, 1, {0, 1, 0, 1}, "+", -50, false));
  // This counter waits behind the other three and is destroyed with its parent before its turn, so
  // the pointer must not be used after that.
  FloatingGUI* lost = vfx->CreateFloatingGui(&other, 9, "Gem", 100, 1, {0, 1, 0, 1}, "+", -50, false);
  for (FloatingGUI* g : guis) ASSERT_NE(g, nullptr);
  EXPECT_EQ(vfx->floatingGuis.size(), 4u);
  EXPECT_EQ(guis[0]->transform().parent(), &display);
  EXPECT_NEAR(guis[0]->transform().position().y, -50.f, 1e-5f);
  // A waiting counter already exists under its parent, but with zero scale and zero alpha it can't
  // be seen until it starts.
  EXPECT_EQ(guis[0]->transform().localScale(), Vector3(0, 0, 0));
  EXPECT_EQ(guis[0]->canvasGroup->alpha, 0.f);

  FloatingGUI* now = vfx->CreateFloatingGui(&display, 1, "Coin", 100, 1, {1, 1, 1, 1}, "+", 0, true);
  ASSERT_NE(now, nullptr);
  EXPECT_TRUE(now->started());
  // An instant counter does not join the queue, so the four waiting ones are still counted.
  EXPECT_EQ(vfx->floatingGuis.size(), 4u);

  int startStep[3] = {-1, -1, -1};
  // 80 steps of 0.02 s make 1.6 s. The starts fall near steps 0, 25 and 50, and the fourth counter
  // would be due near step 75.
  for (int step = 0; step < 80; ++step) {
    world.Step(0.02f);
    // Step 30 lies between the second and the third start, so the queue holds a dead entry while
    // it is still in use. It must skip that entry and end up empty.
    if (step == 30) world.Destroy(&other.gameObject());  // a waiting counter dies with its parent
    // Once a start is recorded the counter is not touched again. That matters because a counter
    // destroys itself when its motion ends, which leaves the raw pointer dangling.
    for (int i = 0; i < 3; ++i)
      if (startStep[i] < 0 && guis[i]->started()) startStep[i] = step;
  }
  EXPECT_EQ(startStep[0], 0);
  for (int i = 1; i < 3; ++i) {
    // One extra step is allowed because adding up 0.02 in floating point may reach 0.5 slightly
    // late.
    EXPECT_GE(startStep[i] - startStep[i - 1], 25) << i;  // 0.5 s of 0.02 s steps
    EXPECT_LE(startStep[i] - startStep[i - 1], 26) << i;
  }
  (void)lost;
  EXPECT_TRUE(vfx->floatingGuis.empty());
}

TEST_F(VfxRun, ACounterPopsThenRisesOrSinksWhileFadingAndGoes) {
  Transform& display = world.CreateObject("CoinDisplay")->transform();
  struct Case {
    const char* prefix;
    float altitude;
    Color color;
  };
  for (Case c : {Case{"+", 100, {0, 1, 0, 1}}, Case{"-", -100, {1, 0, 0, 1}}}) {
    FloatingGUI* gui = vfx->CreateFloatingGui(&display, 25, "Coin", c.altitude, 1, c.color, c.prefix, 0, true);
    ASSERT_NE(gui, nullptr);
    // The reference turns false when the counter is destroyed, so it can be tested at the end,
    // when the raw pointer can't.
    Ref<FloatingGUI> alive(gui);
    EXPECT_EQ(gui->tAmount->text, std::string(c.prefix) + "25");
    EXPECT_EQ(gui->tAmount->color, c.color);
    EXPECT_EQ(gui->icon->sprite, "icon_coin");
    // 11 steps make 0.22 s, just past the pop, so the scale should have settled at the template's
    // 1.5.
    StepFrames(world, 11, 0.02f);  // past the 0.2 s pop
    EXPECT_NEAR(gui->transform().localScale().x, 1.5f, 1e-4f);
    // Now 0.72 s have passed, 0.52 s of them after the pop. The counter should be near half its
    // altitude, 50 or -50, give or take 10, with its fade under way.
    StepFrames(world, 25, 0.02f);  // half-way up
    EXPECT_NEAR(gui->transform().localPosition().y, c.altitude / 2, std::abs(c.altitude) * 0.1f) << c.prefix;
    EXPECT_LT(gui->canvasGroup->alpha, 0.7f);
    // After 66 steps, 1.32 s in all, the counter must have removed itself.
    StepFrames(world, 30, 0.02f);
    EXPECT_FALSE(alive) << c.prefix;
  }
  // Both counters must have left the display's child list as well, so a display that is used often
  // does not collect dead children.
  EXPECT_EQ(display.childCount(), 0);
}

}  // namespace
}  // namespace fs
