// The game's effect templates drawn from the game camera (behind and above the player) on SDL's
// offscreen driver: every named effect, spawned through the effects service as its callers spawn it,
// must change a fair share of the frame at the moment players look at it. Skips, saying why, where no
// GL context can be made. For a look: FS_VFX_SHEET=file.png keeps a contact sheet, FS_VFX_ONLY=A,B
// draws only those, FS_VFX_AT=seconds looks at another moment (and checks nothing).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/Game.h"
#include "platform/backend/sdl/PngWriter.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Text.h"
#include "presentation/EffectVocabulary.h"
#include "presentation/VfxManager.h"
#include "progression/TextCollectable.h"
#include "support/OffscreenGl.h"
#include "support/SleepingGame.h"

namespace fs {
namespace {

constexpr int kWidth = 270, kHeight = 480;  // half a phone's portrait frame

// How an effect is asked for: where (relative to the player at the origin), at which size, under
// what, turned upright or not, and when it is looked at (seconds after the spawn).
enum class Under { Trash, Player, Hips, Enemy, Slab, Camera };
struct Shot {
  const char* name;
  Vector3 position;
  float size;
  Under under;
  bool upright;  // the caller turns it to (-90, 0, 0)
  float at;
  Vector3 local{0.f};  // local position set after the spawn (where the caller sets one)
  bool setLocal = false;
  bool jet = false;  // turned to (-260, 0, 0) (the water jet under the player)
};

const Shot kShots[] = {
    {"PunchHit", {0.3f, 1.2f, 1.f}, 5, Under::Trash, false, 0.08f},
    {"ThunderStrike", {1.2f, 0, 4}, 25, Under::Trash, true, 0.1f},
    {"MagicExplosion", {0, 0.2f, 3}, 10, Under::Trash, false, 0.15f},
    {"Poof", {0, 2, 0}, 10, Under::Trash, false, 0.15f},
    {"FrostSpawn", {1.2f, 1, 4}, 5, Under::Trash, false, 0.15f},
    {"StunStar", {1.2f, 3, 4}, 3, Under::Enemy, true, 0.5f},
    {"SpikyExplosion", {1.2f, 0.5f, 4}, 10, Under::Trash, false, 0.15f},
    {"DirtExplosion", {1.2f, 0.5f, 4}, 10, Under::Trash, false, 0.2f},
    {"FireAura", {0, 1, 0}, 3, Under::Hips, true, 0.8f, {0, -2.5f, 0}, true},
    {"WindAura", {0, 1, 0}, 1, Under::Hips, true, 0.8f, {0, 0, 0}, true},
    {"WaterAura", {0, 1, 0}, 1, Under::Hips, true, 0.8f, {0, 0, 0}, true},
    {"ThunderAura", {0, 1, 0}, 1, Under::Hips, true, 0.8f, {0, 0, 0}, true},
    {"FrostAura", {0, 1, 0}, 1, Under::Hips, true, 0.8f, {0, 0, 0}, true},
    {"GroundStomp", {0, 0, 0}, 2.5f, Under::Trash, false, 0.15f},
    {"SimpleGeyser", {0, 0, 0}, 5, Under::Trash, true, 0.4f},
    {"IceMuzzle", {0, 0, 0}, 25, Under::Trash, true, 0.15f},
    {"TornadoJump", {0, 5, 0}, 1, Under::Trash, false, 0.15f},
    {"WaterSpray", {0, 2.5f, 0}, 1, Under::Player, false, 0.4f, {0, 0, 0}, false, true},
    {"PoofSpawn", {0, 5, 0}, 5, Under::Trash, false, 0.15f},
    {"WaterSplash", {0, 0, 2}, 10, Under::Trash, false, 0.25f},
    {"TextCollect", {0, 0, 0}, 1, Under::Player, false, 0.1f, {3, 5, 0}, true},
    {"LevelUpExplo", {0, 0, 0}, 7.5f, Under::Trash, false, 0.2f},
    {"PickCoin", {0, 0, 0}, 1, Under::Player, true, 0.12f},
    {"DiamondPick", {0, 0, 0}, 1, Under::Trash, true, 0.12f},
    {"PickUpLoot", {0, 0, 0}, 2.5f, Under::Player, false, 0.15f},
    {"CoinBlast", {0, 0.5f, 3}, 15, Under::Trash, false, 0.3f},
    {"SpawnShuriken", {0, 0, 0}, 5, Under::Camera, false, 0.3f, {0, 0, 2}, true},
    {"WaterFlat", {0, 0.05f, 3}, 50, Under::Slab, true, 0.8f},
    {"TornadoLoop", {0, 2, 3}, 100, Under::Slab, false, 0.9f, {0, -235, 0}, true},
    {"FireTorch", {0, 0, 3}, 300, Under::Slab, true, 0.8f},
    {"NovaFire", {0, 2, 3}, 2, Under::Trash, true, 0.15f},
    // pickups lying where they were thrown
    {"OrbXP", {-1.5f, 0, 2}, 5, Under::Trash, false, 0.3f},
    {"OrbHeal", {1.5f, 0, 2}, 5, Under::Trash, false, 0.3f},
    {"BigCoin", {-1.5f, 0, 2}, 1, Under::Trash, false, 0.3f},
    {"Diamond", {1.5f, 0, 2}, 1, Under::Trash, false, 0.3f},
    {"Mushroom", {-1.5f, 0, 2}, 1, Under::Trash, false, 0.3f},
    {"Gear", {1.5f, 0, 2}, 1, Under::Trash, false, 0.3f},
};

struct Frame {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

class EffectLookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!_gl.Open(kWidth, kHeight, error)) GTEST_SKIP() << "no GL context on SDL's offscreen driver here: " << error;
    ASSERT_EQ(_gl.rendererError(), "");
  }

  Frame Draw(World& world) {
    Frame f{_gl.width(), _gl.height(), {}};
    EXPECT_TRUE(_gl.Draw(world, f.rgba));
    return f;
  }

  OffscreenGl _gl;
};

GameObject* Shape(World& world, const char* name, PrimitiveType type, const Vector3& pos, const Vector3& scale,
                  const char* hex, Transform* parent = nullptr) {
  GameObject* g = world.CreateObject(name);
  if (parent) g->transform().SetParent(parent, false);
  g->transform().SetLocalPosition(pos);
  g->transform().SetLocalScale(scale);
  auto* r = g->AddComponent<MeshRenderer>();
  r->mesh = type;
  r->SetColor(*Color::FromHex(hex));
  return g;
}

// Pixels that differ clearly from the frame without the effect.
size_t Changed(const Frame& a, const Frame& b) {
  size_t n = 0;
  for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
    int d = std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
            std::abs(a.rgba[i + 2] - b.rgba[i + 2]);
    if (d > 45) ++n;
  }
  return n;
}

TEST_F(EffectLookTest, EveryNamedEffectShowsFromTheGameCamera) {
  Log::Capture log;
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/content");
  std::vector<Dictionary> catalogue;
  {
    World scene{World::Dormant{}};
    for (GameObject* r : store.LoadScene(scene, "Scenes/Main"))
      if (auto* v = r->GetComponent<VfxManager>()) catalogue = v->prefabs;
  }
  ASSERT_FALSE(catalogue.empty());

  // FS_VFX_ONLY=Name,Name... draws only those.
  std::vector<const Shot*> shots;
  const char* only = std::getenv("FS_VFX_ONLY");
  for (const Shot& shot : kShots)
    if (!only || ("," + std::string(only) + ",").find("," + std::string(shot.name) + ",") != std::string::npos)
      shots.push_back(&shot);
  const int count = int(shots.size());
  const int columns = std::min(count, 6);
  const int rows = (count + std::max(columns, 1) - 1) / std::max(columns, 1);
  std::vector<uint8_t> sheet(size_t(columns * kWidth) * size_t(rows * kHeight) * 4, 0);

  for (int s = 0; s < count; ++s) {
    const Shot& shot = *shots[size_t(s)];
    SCOPED_TRACE(shot.name);
    World world;
    world.SetScreenSize(kWidth, kHeight);
    Game* game = SleepingGame(world);
    Transform* trash = game->trash.Get();
    VfxManager* vfx = world.CreateObject("VfxManager")->AddComponent<VfxManager>();
    vfx->prefabs = catalogue;

    // The stage: sandstone ground, the player (2 units tall) and the game camera behind it.
    Shape(world, "Ground", PrimitiveType::Plane, {0, 0, 0}, {4, 1, 4}, "#c8b48a");
    GameObject* player = Shape(world, "Player", PrimitiveType::Capsule, {0, 1, 0}, {0.9f, 1, 0.9f}, "#34408a");
    GameObject* hips = world.CreateObject("Hips");
    hips->transform().SetParent(&player->transform(), false);
    GameObject* enemy = Shape(world, "Enemy", PrimitiveType::Capsule, {1.2f, 1, 4}, {1, 1, 1}, "#7a3030");
    GameObject* slab = Shape(world, "Slab", PrimitiveType::Cylinder, {0, 0, 3}, {2.5f, 0.05f, 2.5f}, "#8a8070");
    GameObject* slabModel = world.CreateObject("SlabModel");
    slabModel->transform().SetParent(&slab->transform(), false);
    slabModel->transform().SetLocalScale({0.01f / 2.5f, 0.01f / 0.05f, 0.01f / 2.5f});  // a 0.01 world scale
    GameObject* cam = world.CreateObject("MainCamera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 5.5f, -8});
    cam->transform().SetRotation(Math::Euler(22, 0, 0));
    cam->AddComponent<Camera>();
    world.Step(1.f / 60.f);
    Frame before = Draw(world);

    Transform* parent = trash;
    switch (shot.under) {
      case Under::Trash: break;
      case Under::Player: parent = &player->transform(); break;
      case Under::Hips: parent = &hips->transform(); break;
      case Under::Enemy: parent = &enemy->transform(); break;
      case Under::Slab: parent = &slabModel->transform(); break;
      case Under::Camera: parent = &cam->transform(); break;
    }
    GameObject* fx = vfx->GetNPlayVfxCustomParent(shot.name, shot.position, Math::Identity(), parent, shot.size);
    ASSERT_NE(fx, nullptr);
    if (shot.upright) fx->transform().SetLocalRotation(Math::Euler(-90, 0, 0));
    if (shot.jet) fx->transform().SetLocalRotation(Math::Euler(-260, 0, 0));
    if (shot.setLocal) fx->transform().SetLocalPosition(shot.local);
    // As the player gives a collected text its words.
    if (auto* collected = fx->GetComponent<TextCollectable>()) collected->textToShow = "+ 5 coins";
    float at = shot.at;
    if (const char* later = std::getenv("FS_VFX_AT")) at = float(std::atof(later));  // a look at another moment
    for (float t = 0.f; t < at; t += 1.f / 60.f) world.Step(1.f / 60.f);
    Frame after = Draw(world);
    ASSERT_EQ(after.rgba.size(), size_t(kWidth) * kHeight * 4);
    if (!std::getenv("FS_VFX_AT")) {
      EXPECT_GT(Changed(before, after), size_t(kWidth * kHeight) / 200) << "the effect barely shows";
    }
    int cx = (s % columns) * kWidth, cy = (s / columns) * kHeight;
    for (int y = 0; y < kHeight; ++y)
      std::copy_n(&after.rgba[size_t(y) * kWidth * 4], kWidth * 4,
                  &sheet[(size_t(cy + y) * size_t(columns * kWidth) + size_t(cx)) * 4]);
    OVBehaviour::SetGame(static_cast<Game*>(nullptr));
  }
  if (const char* keep = std::getenv("FS_VFX_SHEET")) PngWriter::Write(keep, columns * kWidth, rows * kHeight, sheet);
}

}  // namespace
}  // namespace fs
