// The device-neutral side of drawing: primitive meshes, materials, what a camera collects, the
// frame's draw list (views, drawn poses, blob shadow ground points, particles, time), particles.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/DrawnPose.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/render/RenderScene.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "support/Stepping.h"

namespace fs {
namespace {

TEST(PrimitiveMesh, EveryShapeIsWellFormedWithTheDocumentedSize) {
  struct Case {
    PrimitiveType type;
    Vector3 size;
    bool closed;  // normals point away from the centre
  };
  const Case cases[] = {
      {PrimitiveType::Cube, {1, 1, 1}, true},    {PrimitiveType::Sphere, {1, 1, 1}, true},
      {PrimitiveType::Capsule, {1, 2, 1}, true}, {PrimitiveType::Cylinder, {1, 2, 1}, true},
      {PrimitiveType::Cone, {1, 1, 1}, true},    {PrimitiveType::Plane, {10, 0, 10}, false},
      {PrimitiveType::Quad, {1, 1, 0}, false},   {PrimitiveType::Torus, {1.3f, 0.3f, 1.3f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(PrimitiveMesh::Name(c.type));
    MeshData m = PrimitiveMesh::Build(c.type);
    ASSERT_FALSE(m.indices.empty());
    EXPECT_EQ(m.indices.size() % 3, 0u);
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    Vector3 size = m.boundsMax - m.boundsMin;
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(size[a], c.size[a], 0.02f) << "axis " << a;
    Vector3 centre = (m.boundsMax + m.boundsMin) * 0.5f;
    EXPECT_NEAR(Math::Magnitude(centre), 0.f, 0.02f);
    for (const MeshData::Vertex& v : m.vertices) {
      EXPECT_NEAR(Math::Magnitude(v.normal), 1.f, 1e-3f);
      if (c.closed) {
        EXPECT_GE(Math::Dot(v.normal, v.position - centre), -1e-4f);
      }
    }
  }
}

TEST(Material, NamedPropertiesAndKeywordsMeetTheFields) {
  Material m;
  m.SetColor("_Color", {1, 0, 0, 1});
  m.SetColor("_EmissionColor", {0, 0, 1, 1});
  m.SetColor("_EdgeColor", {0, 1, 0, 1});
  m.SetFloat("_Cutoff", 0.4f);
  m.EnableKeyword("_EMISSION");
  EXPECT_EQ(m.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(m.emissionColor, (Color{0, 0, 1, 1}));
  EXPECT_TRUE(m.emission);
  EXPECT_EQ(m.GetColor("_EdgeColor"), (Color{0, 1, 0, 1}));
  EXPECT_FLOAT_EQ(m.GetFloat("_Cutoff"), 0.4f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.f);  // never set, and no shader reads it
  EXPECT_FALSE(m.HasProperty("_Glossiness"));
  m.SetFloat("_Glossiness", 0.3f);
  EXPECT_FLOAT_EQ(m.GetFloat("_Glossiness"), 0.3f);
  EXPECT_TRUE(m.HasProperty("_EdgeWidth"));  // the dissolve's, with its default
  m.SetTexture("_NoiseTex", "Noise");
  m.SetTextureOffset("_MainTex", {0.25f, 0.5f});
  EXPECT_EQ(m.noiseTexture, "Noise");
  EXPECT_EQ(m.textureOffset, (Vector2{0.25f, 0.5f}));
  m.DisableKeyword("_EMISSION");
  EXPECT_FALSE(m.IsKeywordEnabled("_EMISSION"));
}

TEST(Material, TheShaderIsReplacedByNameAndTheFaceModeStaysInRange) {
  Log::Capture capture;
  Material m;
  EXPECT_TRUE(m.SetShader("Dissolve"));
  EXPECT_EQ(m.shader, MaterialShader::Dissolve);
  EXPECT_FALSE(m.SetShader("Toon"));
  EXPECT_EQ(m.shaderName(), "Dissolve");
  EXPECT_TRUE(m.SetShader("Unlit"));
  EXPECT_EQ(m.shaderName(), "Unlit");
  EXPECT_EQ(capture.lines().size(), 1u);
  EXPECT_EQ(capture.Count(Log::Level::Warning, "material: no shader named 'Toon' (kept Dissolve)"), 1);
  struct {
    float value;
    int cull;
  } cases[] = {{0.f, 0}, {1.f, 1}, {2.f, 2}, {0.4f, 0}, {7.f, 2}, {-1.f, 2}, {NAN, 2}};
  for (const auto& c : cases) {
    m.SetFloat("_Cull", c.value);
    EXPECT_EQ(m.GetInt("_Cull"), c.cull) << c.value;
  }
}

TEST(MeshRenderer, EachCopyHasItsOwnMaterials) {
  World world;
  GameObject* enemy = world.CreateObject("Enemy");
  enemy->AddComponent<MeshRenderer>()->SetColor({1, 1, 1, 1});
  GameObject* other = world.Instantiate(*enemy);
  other->GetComponent<MeshRenderer>()->material().SetColor("_Color", {1, 0, 0, 1});
  EXPECT_EQ(enemy->GetComponent<MeshRenderer>()->color(), Color::White());
  EXPECT_EQ(other->GetComponent<MeshRenderer>()->color(), (Color{1, 0, 0, 1}));
}

TEST(RenderScene, CollectsWhatTheCameraSeesOpaqueFirstThenTransparentFarToNear) {
  World world;
  GameObject* eye = world.CreateObject("Camera");
  Camera* camera = eye->AddComponent<Camera>();
  camera->cullingMask = ~(1 << 5);
  auto shape = [&](const char* name, Vector3 at, bool transparent, int layer = 0) {
    GameObject* o = world.CreateObject(name);
    o->transform().SetPosition(at);
    o->SetLayer(layer);
    o->AddComponent<MeshRenderer>()->material().transparent = transparent;
    return o;
  };
  shape("NearGlass", {0, 0, 5}, true);
  shape("Wall", {0, 0, 20}, false);
  shape("FarGlass", {0, 0, 30}, true);
  shape("Behind", {0, 0, -10}, false);
  shape("FarLeft", {-40, 0, 10}, false);  // outside the view volume
  shape("Hidden", {0, 0, 10}, false, 5);
  GameObject* off = shape("Off", {0, 0, 8}, false);
  off->GetComponent<MeshRenderer>()->SetEnabled(false);
  DrawList list;
  world.GetModule<DrawListBuilder>().Build(list);
  ASSERT_TRUE(list.hasMain);
  std::vector<float> depths;
  for (const DrawItem& i : list.main.items) depths.push_back(i.depth);
  EXPECT_EQ(depths, (std::vector<float>{20.f, 30.f, 5.f}));
}

TEST(MeshRenderer, DrawsAFallingBodyAtItsInterpolatedPose) {
  World world;
  GameObject* ball = world.CreateObject("Ball");
  ball->AddComponent<SphereCollider>();
  auto* body = ball->AddComponent<Rigidbody>();
  body->SetInterpolation(RigidbodyInterpolation::Interpolate);
  GameObject* look = world.CreateObject("Look", &ball->transform());
  look->transform().SetLocalPosition({0, 1, 0});
  look->AddComponent<MeshRenderer>();
  StepFrames(world, 10);
  // A frame that is not a whole number of fixed steps: the drawn pose lies between the last two.
  Vector3 drawn{DrawnMatrix(look->transform())[3]};
  EXPECT_NEAR(drawn.y, body->InterpolatedPosition().y + 1.f, 1e-5f);
  EXPECT_NEAR(drawn.x, 0.f, 1e-5f);
  // The draw list carries that same pose.
  GameObject* eye = world.CreateObject("Camera");
  eye->transform().SetPosition({0, 0, -10});
  eye->AddComponent<Camera>();
  DrawList list;
  world.GetModule<DrawListBuilder>().Build(list);
  ASSERT_EQ(list.main.items.size(), 1u);
  EXPECT_NEAR(list.main.items[0].model[3].y, drawn.y, 1e-6f);
}

// The cameras reach the renderer as values: target views in the rig's order, then the main camera
// (its matrices, eye and background), and the game time the animated materials turn by.
TEST(DrawListBuilder, CarriesTheViewsAndTheGameTimeAsValues) {
  World world;
  GameObject* stage = world.CreateObject("StageCamera");
  Camera* preview = stage->AddComponent<Camera>();
  preview->targetTexture = "Preview";
  preview->targetSize = {64, 32};
  GameObject* eye = world.CreateObject("Camera");
  eye->SetTag("MainCamera");
  eye->transform().SetPosition({1, 2, -5});
  Camera* camera = eye->AddComponent<Camera>();
  camera->backgroundColor = {0.1f, 0.2f, 0.3f, 1.f};
  GameObject* off = world.CreateObject("OffCamera");
  off->AddComponent<Camera>()->targetTexture = "Off";
  off->SetActive(false);
  for (int i = 0; i < 7; ++i) world.Step(1.f / 60.f);
  DrawList list;
  world.GetModule<DrawListBuilder>().Build(list);
  ASSERT_EQ(list.targets.size(), 1u);
  EXPECT_EQ(list.targets[0].targetTexture, "Preview");
  EXPECT_EQ(list.targets[0].targetWidth, 64);
  EXPECT_EQ(list.targets[0].targetHeight, 32);
  ASSERT_TRUE(list.hasMain);
  EXPECT_EQ(list.main.eye, (Vector3{1, 2, -5}));
  EXPECT_EQ(list.main.view, camera->worldToCameraMatrix());
  EXPECT_EQ(list.main.projection, camera->projectionMatrix());
  EXPECT_EQ(list.main.background, camera->backgroundColor);
  EXPECT_DOUBLE_EQ(list.time, world.clock().time);
  EXPECT_GT(list.time, 0.1);
  // Without any camera there is no main view (and nothing is drawn but the interface).
  World empty;
  DrawList none;
  empty.GetModule<DrawListBuilder>().Build(none);
  EXPECT_FALSE(none.hasMain);
  EXPECT_TRUE(none.targets.empty());
}

// Blob shadows: one ray down per caster finds the first surface below it that is not part of the
// caster's own object tree; the list holds the ground point, the disc's radius and the layer.
TEST(DrawListBuilder, FindsTheGroundBelowEachShadowCaster) {
  struct Case {
    const char* name;
    Vector3 at;           // where the caster is
    bool ownCollider;     // a collider of its own, just below it, in its own tree
    bool triggerBetween;  // a trigger volume between it and the floor
    bool castShadow;
    bool shadow;    // a shadow is expected
    float groundY;  // and where
  };
  const Case cases[] = {
      {"above the floor", {0, 3, 0}, false, false, true, true, 0.5f},
      {"its own collider is not its ground", {0, 3, 0}, true, false, true, true, 0.5f},
      {"triggers are not ground", {0, 3, 0}, false, true, true, true, 0.5f},
      {"on the raised block", {4, 3, 0}, false, false, true, true, 1.5f},
      {"beside everything: no ground, no shadow", {20, 3, 0}, false, false, true, false, 0.f},
      {"too far above the floor", {0, 60, 0}, false, false, true, false, 0.f},
      {"below the floor", {0, -2, 0}, false, false, true, false, 0.f},
      {"not a caster", {0, 3, 0}, false, false, false, false, 0.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World world;
    GameObject* floor = world.CreateObject("Floor");
    floor->transform().SetPosition({0, 0, 0});
    floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});  // top at 0.5
    GameObject* block = world.CreateObject("Block");
    block->transform().SetPosition({4, 1, 0});
    block->AddComponent<BoxCollider>();  // top at 1.5
    if (c.triggerBetween) {
      GameObject* zone = world.CreateObject("Zone");
      zone->transform().SetPosition({0, 1.5f, 0});
      zone->AddComponent<BoxCollider>()->SetTrigger(true);
    }
    GameObject* caster = world.CreateObject("Caster");
    caster->transform().SetPosition(c.at);
    caster->transform().SetLocalScale({2, 1, 1.5f});
    GameObject* look = world.CreateObject("Look", &caster->transform());
    auto* renderer = look->AddComponent<MeshRenderer>();
    renderer->castShadow = c.castShadow;
    look->SetLayer(3);
    if (c.ownCollider) {
      GameObject* feet = world.CreateObject("Feet", &caster->transform());
      feet->transform().SetLocalPosition({0, -1, 0});
      feet->AddComponent<BoxCollider>();
    }
    world.Step(1.f / 60.f);
    DrawList list;
    world.GetModule<DrawListBuilder>().Build(list);
    ASSERT_EQ(list.shadows.size(), c.shadow ? 1u : 0u);
    if (!c.shadow) continue;
    const ShadowDraw& s = list.shadows[0];
    EXPECT_NEAR(s.ground.y, c.groundY, 1e-3f);
    EXPECT_NEAR(s.ground.x, c.at.x, 1e-5f);
    EXPECT_NEAR(s.ground.z, c.at.z, 1e-5f);
    EXPECT_NEAR(s.radius, 0.6f * 2.f, 1e-5f);  // the larger of its x and z scales
    EXPECT_EQ(s.layer, 3);
  }
}

TEST(ParticleSystem, BurstsAgeFallAndTheEmitterEndsItself) {
  World world;
  GameObject* fx = world.CreateObject("Sparks");
  fx->SetActive(false);
  auto* ps = fx->AddComponent<ParticleSystem>();
  ps->looping = false;
  ps->duration = 0.5f;
  ps->emissionRate = 0.f;
  ps->bursts = {{0.f, 12}};
  ps->startLifetime = 1.f;
  ps->startSpeed = 0.f;
  ps->gravityModifier = 1.f;
  ps->useColorOverLifetime = true;
  ps->colorOverLifetime.alphaKeys = {{0.f, 1.f}, {1.f, 0.f}};
  ps->stopAction = ParticleStopAction::Destroy;
  fx->SetActive(true);
  world.Step(0.1f);
  ASSERT_EQ(ps->particleCount(), 12);
  StepFrames(world, 4, 0.1f);  // frames count at most 0.1 s each
  const Particle& p = ps->particles().front();
  EXPECT_NEAR(p.age, 0.4f, 1e-4f);
  EXPECT_LT(p.position.y, -0.5f);  // fell under gravity (about g t^2 / 2)
  EXPECT_NEAR(ps->ColorOf(p).a, 0.6f, 0.01f);
  EXPECT_FALSE(ps->isPlaying());  // the half-second cycle is over, the particles live on
  Ref<GameObject> alive(fx);
  for (int i = 0; i < 10 && alive; ++i) world.Step(0.1f);
  EXPECT_FALSE(alive);  // destroyed once the last particle died
}

}  // namespace
}  // namespace fs
