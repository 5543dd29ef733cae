// The hit flash of 3D bodies: colour and emission blinks on every material, and the colour
// intensifier.
#include <gtest/gtest.h>

#include "enemies/RendererHelper.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"
#include "support/Stepping.h"

namespace fs {
namespace {

void Play(World& world, float seconds) { StepSeconds(world, seconds); }

const Color kBlue{0.1f, 0.2f, 0.9f, 1.f};
const Color kGreen{0.2f, 0.8f, 0.3f, 1.f};
const Color kRed{1.f, 0.f, 0.f, 1.f};

// The two colours differ so that a test can tell each material returning to its own colour from
// all of them ending on one shared colour. Without a parent the body is a root object of the
// world.
MeshRenderer* TwoMaterials(World& world, GameObject* parent = nullptr) {
  GameObject* o = world.CreateObject("Body", parent ? &parent->transform() : nullptr);
  MeshRenderer* r = o->AddComponent<MeshRenderer>();
  r->materials.resize(2);
  r->materials[0].color = kBlue;
  r->materials[1].color = kGreen;
  return r;
}

TEST(RendererHelper, Get3DRenderersFindsTheRootAndEveryActivePartBelow) {
  World world;
  MeshRenderer* root = TwoMaterials(world);
  MeshRenderer* child = TwoMaterials(world, &root->gameObject());
  MeshRenderer* hidden = TwoMaterials(world, &root->gameObject());
  hidden->gameObject().SetActive(false);
  std::vector<MeshRenderer*> found = RendererHelper::Get3DRenderers(root->gameObject());
  // Comparing whole vectors also fixes the order, the root before its child, and shows that the
  // inactive part is left out.
  EXPECT_EQ(found, (std::vector<MeshRenderer*>{root, child}));
}

TEST(RendererHelper, BlinkColorFlashesEveryMaterialAndEndsOnItsColour) {
  World world;
  MeshRenderer* r = TwoMaterials(world);
  // Two blinks are four strokes of 0.25 / 4 = 0.0625 s each. The 4/60 s played next is about 0.067
  // s, so the red channels, which begin at 0.1 and 0.2, are then close to 1.
  RendererHelper::BlinkColor(*r, kRed, 0.25f, 2);
  Play(world, 4.f / 60.f);  // the end of the first of four strokes is near
  EXPECT_GT(r->materials[0].color.r, 0.8f);
  EXPECT_GT(r->materials[1].color.r, 0.8f);
  Play(world, 0.25f);
  EXPECT_EQ(r->materials[0].color, kBlue);
  EXPECT_EQ(r->materials[1].color, kGreen);
  EXPECT_EQ(Tweens::Count(r), 0);
}

TEST(RendererHelper, ANewBlinkCompletesTheRunningOneFirst) {
  World world;
  MeshRenderer* r = TwoMaterials(world);
  RendererHelper::BlinkColor(*r, kRed, 0.25f, 2);
  Play(world, 4.f / 60.f);
  // The materials are nearly red at this moment. If the new blink took that as the colour to
  // return to, the body would stay reddish after the flash.
  RendererHelper::BlinkColor(*r, kRed, 0.25f, 2);
  Play(world, 0.5f);
  EXPECT_EQ(r->materials[0].color, kBlue);  // not the red of the interrupted flash
}

TEST(RendererHelper, BlinkEmissionLightsUpAndSwitchesEmissionOffAtTheEnd) {
  World world;
  MeshRenderer* r = TwoMaterials(world);
  RendererHelper::BlinkEmission(*r, {0.5f, 0.25f, 0.f, 1.f}, 0.2f, 1, 2.f);
  EXPECT_TRUE(r->materials[0].IsKeywordEnabled("_EMISSION"));
  Play(world, 0.1f);
  // The given colour has a mean of (0.5 + 0.25 + 0) / 3 = 0.25, so a mean of 2 scales it by 8 and
  // red heads for 4, well above 1.
  EXPECT_GT(r->materials[0].emissionColor.r, 1.f);  // brought to a mean of 2
  Play(world, 0.2f);
  EXPECT_FALSE(r->materials[0].IsKeywordEnabled("_EMISSION"));
  EXPECT_EQ(r->materials[0].emissionColor, Color::Black());
  EXPECT_EQ(r->materials[0].color, kBlue);
}

TEST(RendererHelper, IntensifyColorScalesTheMeanAndKeepsAlpha) {
  struct Case {
    Color in;
    float intensity;
    Color out;
  };
  const Case cases[] = {
      {{0.5f, 0.25f, 0.f, 0.4f}, 2.f, {4.f, 2.f, 0.f, 0.4f}},  // mean 0.25 -> 2: times 8
      {{1, 1, 1, 1}, 1.f, {1, 1, 1, 1}},
      {{0.2f, 0.2f, 0.2f, 1}, 0.f, {0, 0, 0, 1}},
      {{0, 0, 0, 0.5f}, 3.f, {0, 0, 0, 0.5f}},  // black stays black (no division by zero)
  };
  for (const Case& c : cases) {
    // Alpha takes no part in the mean, and channels may pass 1: the first case expects a red of 4.
    Color got = RendererHelper::IntensifyColor(c.in, c.intensity);
    EXPECT_NEAR(got.r, c.out.r, 1e-5f);
    EXPECT_NEAR(got.g, c.out.g, 1e-5f);
    EXPECT_NEAR(got.b, c.out.b, 1e-5f);
    EXPECT_FLOAT_EQ(got.a, c.out.a);
  }
}

}  // namespace
}  // namespace fs
