// The GL renderer on SDL's offscreen video driver (no display needed): a small fixture scene is drawn
// and sampled pixels must show its shapes, light, particles, text and radial fill. Skips, saying why,
// where no GL context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <set>

#include "platform/backend/sdl/PngWriter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/OffscreenGl.h"
#include "support/Stepping.h"

namespace fs {
namespace {

struct Rgb {
  int r, g, b;
};

struct Shot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows from the top
  // The pixel at a screen point (pixels from the lower left, as the engine counts them).
  Rgb At(const Vector2& p) const {
    int x = std::clamp(int(p.x), 0, width - 1), y = std::clamp(height - 1 - int(p.y), 0, height - 1);
    const uint8_t* px = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {px[0], px[1], px[2]};
  }
};

// A frame worth looking at has more than a handful of distinct colours over a fair share of pixels.
bool NearlyBlank(const Shot& shot) {
  std::set<uint32_t> colours;
  size_t differing = 0, n = size_t(shot.width) * size_t(shot.height);
  const uint8_t* first = shot.rgba.data();
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* p = &shot.rgba[i * 4];
    if (colours.size() < 64) colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
    if (std::abs(p[0] - first[0]) + std::abs(p[1] - first[1]) + std::abs(p[2] - first[2]) > 24) ++differing;
  }
  return colours.size() < 16 || differing < n / 50;
}

bool Near(Rgb p, Rgb q, int tolerance) {
  return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}

// FS_RENDER_TEST_PNG=file keeps a test's frame for a look.
void KeepForALook(const Shot& shot) {
  if (const char* keep = std::getenv("FS_RENDER_TEST_PNG")) PngWriter::Write(keep, shot.width, shot.height, shot.rgba);
}

class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 270, kHeight = 480;

  void SetUp() override {
    std::string error;
    if (!_gl.Open(kWidth, kHeight, error)) GTEST_SKIP() << "no GL context on SDL's offscreen driver here: " << error;
    ASSERT_EQ(_gl.rendererError(), "");
  }

  Shot Draw(World& world, int frames) {
    world.SetScreenSize(_gl.width(), _gl.height());
    StepFrames(world, frames);
    Shot shot{_gl.width(), _gl.height(), {}};
    EXPECT_TRUE(_gl.Draw(world, shot.rgba));
    return shot;
  }

  OffscreenGl _gl;
};

TEST_F(RenderTest, FixtureSceneShowsShapesLightParticlesTextAndRadialFill) {
  World world;
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/tests/fixtures/render");
  ASSERT_FALSE(store.LoadScene(world, "Scene").empty());
  Shot shot = Draw(world, 3);
  KeepForALook(shot);
  ASSERT_FALSE(NearlyBlank(shot));
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  auto screen = [&](const char* name, Vector3 offset = Vec3::zero) {
    return Vector2(camera->WorldToScreenPoint(world.Find(name)->transform().position() + offset));
  };

  // The unlit cube shows its colour exactly.
  Rgb cube = shot.At(screen("RedCube"));
  EXPECT_NEAR(cube.r, 0xe0, 3);
  EXPECT_NEAR(cube.g, 0x20, 3);
  EXPECT_NEAR(cube.b, 0x20, 3);

  // The lit sphere is green; its top, facing the light from above, is brighter than its middle.
  Rgb middle = shot.At(screen("GreenSphere"));
  Rgb top = shot.At(screen("GreenSphere", {0.f, 0.85f, -0.3f}));
  EXPECT_GT(middle.g, middle.r + 30);
  EXPECT_GT(middle.g, middle.b + 30);
  EXPECT_GT(top.g, middle.g + 30);

  // The sky behind everything is the gradient's blue.
  Rgb sky = shot.At({kWidth * 0.5f, kHeight - 2.f});
  EXPECT_GT(sky.b, sky.r + 40);

  // The particle burst sits in front of the floor, magenta.
  Rgb spark = shot.At(screen("Sparks"));
  EXPECT_GT(spark.r, 180);
  EXPECT_GT(spark.b, 180);
  EXPECT_LT(spark.g, 90);

  // The label: white glyph pixels on the dark panel, neither none nor all of it.
  Rect label = world.Find("Label")->GetComponent<RectTransform>()->screenRect();
  int white = 0, total = 0;
  for (float y = label.y + 2; y < label.y + label.height - 2; y += 1.f) {
    for (float x = label.x + 2; x < label.x + label.width - 2; x += 1.f) {
      Rgb p = shot.At({x, y});
      ++total;
      if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
    }
  }
  EXPECT_GT(white, total / 25);
  EXPECT_LT(white, total / 2);

  // The radial fill covers exactly the sector the image reports (points near the edges left out).
  auto* wipe = world.Find("Wipe")->GetComponent<Image>();
  Rect r = wipe->gameObject().GetComponent<RectTransform>()->screenRect();
  int checked = 0;
  for (float v = 0.1f; v < 0.95f; v += 0.1f) {
    for (float u = 0.1f; u < 0.95f; u += 0.1f) {
      bool filled = wipe->IsFilledAt({u, v});
      if (wipe->IsFilledAt({u + 0.04f, v}) != filled || wipe->IsFilledAt({u - 0.04f, v}) != filled ||
          wipe->IsFilledAt({u, v + 0.04f}) != filled || wipe->IsFilledAt({u, v - 0.04f}) != filled)
        continue;
      Rgb p = shot.At({r.x + u * r.width, r.y + v * r.height});
      bool yellow = p.r > 230 && p.g > 190 && p.b < 40;
      EXPECT_EQ(yellow, filled) << "at uv " << u << ", " << v;
      ++checked;
    }
  }
  EXPECT_GT(checked, 40);
}

TEST_F(RenderTest, AnEmptyWorldDrawsANearlyBlankFrame) {
  // The check the scene test relies on: a frame of nothing but the clear colour is rejected.
  World world;
  Shot shot = Draw(world, 1);
  EXPECT_TRUE(NearlyBlank(shot));
}

TEST_F(RenderTest, TheFrameTimeOverlayIsALightLineOnADarkBandAtTheTopLeft) {
  World world;
  _gl.renderer().SetOverlay("16.7 ms  60 fps");
  Shot shot = Draw(world, 1);
  int light = 0, dark = 0;
  for (float y = float(shot.height) - 30.f; y < float(shot.height) - 8.f; y += 1.f) {
    for (float x = 10.f; x < 120.f; x += 1.f) {
      Rgb p = shot.At({x, y});
      if (p.r > 180 && p.g > 180 && p.b > 180) ++light;
      if (p.r < 130 && p.g < 130 && p.b < 130) ++dark;  // the band is a 60 % black veil
    }
  }
  EXPECT_GT(light, 100);
  EXPECT_GT(dark, 300);
  _gl.renderer().SetOverlay("");
  Shot plain = Draw(world, 1);
  EXPECT_TRUE(NearlyBlank(plain));
}

// World-space canvases (health bars, labels) meet the scene's depth: hidden behind a wall, shown
// in front of it. Screen-space widgets stay on top of everything.
TEST_F(RenderTest, WorldSpaceCanvasesAreHiddenBehindShapesAndShownInFront) {
  World world;
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/tests/fixtures/render");
  ASSERT_FALSE(store.LoadScene(world, "WorldCanvas").empty());
  Shot shot = Draw(world, 1);
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  auto at = [&](Vector3 p) { return Vector2(camera->WorldToScreenPoint(p)); };
  const Rgb red{0xe0, 0x20, 0x20}, green{0x20, 0xe0, 0x20}, blue{0x20, 0x20, 0xe0};
  EXPECT_TRUE(Near(shot.At(at({-0.5f, -0.5f, -1.f})), red, 3)) << "the board behind the wall shows through it";
  EXPECT_TRUE(Near(shot.At(at({1.6f, 0.f, 3.f})), green, 3)) << "the board beside the wall";
  EXPECT_TRUE(Near(shot.At(at({0.5f, 0.5f, -3.f})), blue, 3)) << "the label in front of the wall";
}

// A blob shadow darkens the ground below its caster (found on the scene side), for the cameras whose
// culling mask holds the caster's layer.
TEST_F(RenderTest, BlobShadowsDarkenTheGroundBelowTheirCaster) {
  struct Case {
    const char* name;
    bool castShadow;
    int cullingMask;
    bool darker;
  };
  const Case cases[] = {
      {"a caster", true, ~0, true},
      {"not a caster", false, ~0, false},
      {"a caster on a layer the camera leaves out", true, ~(1 << 4), false},
  };
  std::optional<Rgb> lit;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject* eye = world.CreateObject("Camera");
    eye->transform().SetPosition({0, 3, -6});
    eye->transform().LookAt({0, 0, 0});
    Camera* camera = eye->AddComponent<Camera>();
    camera->cullingMask = c.cullingMask;
    GameObject* floor = world.CreateObject("Floor");
    floor->AddComponent<MeshRenderer>()->mesh = PrimitiveType::Plane;
    floor->AddComponent<BoxCollider>()->SetSize({10, 0.1f, 10});
    GameObject* ball = world.CreateObject("Ball");
    ball->transform().SetPosition({0, 4, 0});
    ball->SetLayer(4);
    auto* renderer = ball->AddComponent<MeshRenderer>();
    renderer->mesh = PrimitiveType::Sphere;
    renderer->castShadow = c.castShadow;
    Shot shot = Draw(world, 1);
    KeepForALook(shot);
    Rgb ground = shot.At(Vector2(camera->WorldToScreenPoint({0, 0.1f, 0})));
    if (!c.darker) {
      if (lit) {
        EXPECT_TRUE(Near(ground, *lit, 1));
      }
      lit = ground;
      continue;
    }
    Rgb open = shot.At(Vector2(camera->WorldToScreenPoint({3, 0.1f, 0})));  // the same floor, away from it
    EXPECT_LT(ground.r + ground.g + ground.b, (open.r + open.g + open.b) * 80 / 100);
  }
}

// The material kinds, a static mesh from a file, the radial mask, 9-sliced sprites and a camera
// drawing into a texture that a raw image shows, all in one fixture scene.
TEST_F(RenderTest, MaterialsMeshFilesMaskSlicedSpritesAndRenderTexturesShow) {
  Log::Capture capture;
  World world;
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/tests/fixtures/render");
  ASSERT_FALSE(store.LoadScene(world, "Materials").empty());
  Shot shot = Draw(world, 2);
  KeepForALook(shot);
  ASSERT_FALSE(NearlyBlank(shot));
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  ASSERT_EQ(camera->gameObject().name(), "Camera");  // the preview camera draws into its texture only
  auto at = [&](const char* name, Vector3 offset = Vec3::zero) {
    return Vector2(camera->WorldToScreenPoint(world.Find(name)->transform().position() + offset));
  };
  const Rgb sky{0x20, 0x50, 0xc0}, red{0xe0, 0x20, 0x20};

  // Dissolve: a cutoff of 0 leaves the shape whole, 1 leaves nothing of it (the sky shows).
  EXPECT_TRUE(Near(shot.At(at("Intact")), red, 3));
  EXPECT_TRUE(Near(shot.At(at("Gone")), sky, 3));
  EXPECT_TRUE(Near(shot.At(at("Gone", {0.4f, 0.4f, 0.f})), sky, 3));

  // A transparent shape in front of the sky blends with it.
  Rgb glass = shot.At(at("Glass"));
  EXPECT_NEAR(glass.r, (0x20 + 255) / 2, 8);
  EXPECT_NEAR(glass.b, (0xc0 + 255) / 2, 8);

  // Portal vortex: the swirl's bright core in the middle, nothing beyond its round rim.
  Rgb core = shot.At(at("Vortex"));
  EXPECT_GT(core.r, 200);
  EXPECT_GT(core.b, 200);
  EXPECT_TRUE(Near(shot.At(at("Vortex", {0.75f, 0.75f, 0.f})), sky, 3));

  // A static mesh from an OBJ file is drawn; a broken file draws nothing and says so once.
  Rgb pyramid = shot.At(at("Pyramid"));
  EXPECT_GT(pyramid.r, 220);
  EXPECT_NEAR(pyramid.g, 0x80, 20);
  EXPECT_LT(pyramid.b, 40);
  EXPECT_TRUE(Near(shot.At(at("Broken")), sky, 3));

  // 9-slice: the sliced frame keeps its 8-pixel border (4 screen pixels here) at the corners and
  // edges and stretches only the white middle; the plain image stretches the border with it.
  Rect sliced = world.Find("Sliced")->GetComponent<RectTransform>()->screenRect();
  Rect stretched = world.Find("Stretched")->GetComponent<RectTransform>()->screenRect();
  const Rgb frame{220, 30, 30}, white{255, 255, 255};
  for (Rect r : {sliced, stretched}) {
    EXPECT_TRUE(Near(shot.At({r.x + 1.5f, r.y + 1.5f}), frame, 3));
    EXPECT_TRUE(Near(shot.At({r.x + r.width - 1.5f, r.y + r.height - 1.5f}), frame, 3));
    EXPECT_TRUE(Near(shot.At(r.center()), white, 3));
  }
  EXPECT_TRUE(Near(shot.At({sliced.x + 10.f, sliced.y + sliced.height * 0.5f}), white, 3));
  EXPECT_TRUE(Near(shot.At({stretched.x + 10.f, stretched.y + stretched.height * 0.5f}), frame, 3));

  // The raw image shows what the preview camera sees: its green stage on its blue background.
  Rect preview = world.Find("Preview")->GetComponent<RectTransform>()->screenRect();
  EXPECT_TRUE(Near(shot.At(preview.center()), (Rgb{0x00, 0xe0, 0x00}), 6));
  EXPECT_TRUE(Near(shot.At({preview.x + 3.f, preview.y + 3.f}), (Rgb{0, 0, 255}), 6));
  EXPECT_EQ(_gl.renderer().stats().views, 1);
  // With its camera off, the texture keeps its last picture.
  world.Find("PreviewCamera")->GetComponent<Camera>()->SetEnabled(false);
  world.Find("Stage")->GetComponent<MeshRenderer>()->SetColor({1, 0, 0, 1});
  Shot kept = Draw(world, 1);
  EXPECT_EQ(_gl.renderer().stats().views, 0);
  EXPECT_TRUE(Near(kept.At(preview.center()), (Rgb{0x00, 0xe0, 0x00}), 6));

  // Scrolling: moving the main texture by one checker cell swaps the shade under a point; by two it is back.
  Material& scroll = world.Find("Scroll")->GetComponent<MeshRenderer>()->material();
  Vector2 cell = at("Scroll", {0.1f, 0.1f, 0.f});
  int before = shot.At(cell).g;
  scroll.SetTextureOffset("_MainTex", {0.125f, 0.f});
  int moved = Draw(world, 1).At(cell).g;
  scroll.SetTextureOffset("_MainTex", {0.25f, 0.f});
  int back = Draw(world, 1).At(cell).g;
  EXPECT_GT(std::abs(moved - before), 60);
  EXPECT_NEAR(back, before, 3);

  // Shader replacement at run time: the intact cube dissolves completely once its cutoff is 1.
  Material& intact = world.Find("Intact")->GetComponent<MeshRenderer>()->material();
  intact.SetFloat("_Cutoff", 1.f);
  EXPECT_TRUE(Near(Draw(world, 1).At(at("Intact")), sky, 3));
  Material& inside = world.Find("Inside")->GetComponent<MeshRenderer>()->material();
  EXPECT_TRUE(inside.SetShader("Dissolve"));
  inside.SetFloat("_Cutoff", 1.f);
  EXPECT_TRUE(Near(Draw(world, 1).At(at("Inside")), sky, 3));
  inside.SetFloat("_Cutoff", 0.f);

  // The radial mask, set as game code does: inside the radius colours stay, beyond it they drain to grey.
  auto* settings = world.Find("Settings")->GetComponent<RenderSettings>();
  settings->SetMaskCenter(world.Find("Inside")->transform().position());
  settings->SetMaskRadius(1.5f);
  Shot masked = Draw(world, 1);
  const Rgb yellow{0xf0, 0xd0, 0x00};
  EXPECT_TRUE(Near(masked.At(at("Inside")), yellow, 3));
  Rgb grey = masked.At(at("Outside"));
  EXPECT_GT(grey.b, 100);
  EXPECT_LT(std::abs(grey.r - grey.g), 25);
  EXPECT_TRUE(Near(masked.At({kWidth * 0.5f, kHeight - 3.f}), sky, 3));  // the sky is never masked

  EXPECT_EQ(capture.Count(Log::Level::Error,
                          "mesh 'Meshes/Broken' is not drawn: Meshes/Broken.obj: line 3: face corner '9' names no "
                          "vertex (2 so far)"),
            1);
}

}  // namespace
}  // namespace fs
