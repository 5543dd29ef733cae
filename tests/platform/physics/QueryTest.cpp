// Queries: ray casts (closest and all hits, distance, layer mask, triggers, ignored colliders),
// sphere overlaps (each collider once, triggers on request), the closest point on a collider and
// queries that see the simulation as it stands.
// Also the layer names.
#include <gmock/gmock.h>

#include <functional>

#include "PhysicsFixture.h"
#include "platform/physics/Physics.h"
#include "platform/runtime/Log.h"

namespace fs::test {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Builds small scenes and checks what rays, sphere overlaps and closest-point requests report
// about them. Most tests place colliders through the fixture and query at once without a step,
// since an ordinary query first takes in pending transform changes, while the as-simulated kind
// leaves them pending. Scene() stacks a ball, a trigger volume and the ground along x = z = 0, so
// one ray straight down meets them in a known order and each filter shows by what it removes. The
// expected distances follow from the heights in that stack, so moving one of its objects changes
// the numbers in several tests.
struct Queries : PhysicsTest {
  BoxCollider* ground = nullptr;
  BoxCollider* zone = nullptr;
  SphereCollider* ball = nullptr;

  // Ground (top y = 0), a trigger volume from y = 1 to 3 and a ball of radius 0.5 at y = 5.
  void Scene() {
    ground = Ground();
    zone = Box("Zone", {0.f, 2.f, 0.f}, {4.f, 2.f, 4.f});
    zone->SetTrigger(true);
    GameObject* g = world.CreateObject("Ball");
    g->transform().SetPosition({0.f, 5.f, 0.f});
    ball = g->AddComponent<SphereCollider>();
    // Puts the ball alone on layer 3, so that a mask can drop it and keep the ground and the zone.
    g->SetLayer(3);
  }
};

TEST_F(Queries, RaycastFindsTheClosestHitWithPointNormalAndDistance) {
  Scene();
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({0.f, 10.f, 0.f}, Vec3::down, hit));
  EXPECT_EQ(hit.collider, ball);
  // The ball's top is at 5 + 0.5 = 5.5, which is 4.5 below the start at y = 10.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.y, 5.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);
  // A direction that is not of unit length is normalised; the distance stays in world units.
  ASSERT_TRUE(physics().Raycast({3.f, 10.f, 3.f}, Vector3(0.f, -7.f, 0.f), hit));
  // At x = z = 3 the ray passes outside the ball and the zone, which reaches only to 2, so the
  // ground is the first thing below.
  EXPECT_EQ(hit.collider, ground);
  EXPECT_NEAR(hit.distance, 10.f, 1e-3f);
  // Too short, or no direction: nothing.
  EXPECT_FALSE(physics().Raycast({3.f, 10.f, 3.f}, Vec3::down, hit, 9.9f));
  EXPECT_FALSE(physics().Raycast({3.f, 10.f, 3.f}, Vec3::zero, hit));
  // Nothing in the scene lies above y = 10, so a ray going up misses.
  EXPECT_FALSE(physics().Raycast({3.f, 10.f, 3.f}, Vec3::up, hit));
}

TEST_F(Queries, RaycastSkipsTriggersLayersAndIgnoredCollidersUnlessAsked) {
  Scene();
  // One slot, filled with the ball further down, before the filter is given the list.
  const Collider* ignored[] = {nullptr};
  auto cast = [&](const QueryFilter& f) {
    RaycastHit hit;
    // A miss becomes null, so each filter below needs a single comparison.
    return physics().Raycast({0.f, 10.f, 0.f}, Vec3::down, hit, PhysicsWorld::kInfinity, f) ? hit.collider : nullptr;
  };
  EXPECT_EQ(cast({}), ball);
  QueryFilter noBall;
  // Clears bit 3, the ball's layer, and leaves the other 31 layers searchable.
  noBall.layerMask = ~(1u << 3);
  EXPECT_EQ(cast(noBall), ground);  // the trigger volume is skipped
  noBall.includeTriggers = true;
  // Going down, the zone's top at y = 3 comes before the ground at y = 0.
  EXPECT_EQ(cast(noBall), zone);
  ignored[0] = ball;
  QueryFilter skip;
  skip.ignore = ignored;
  EXPECT_EQ(cast(skip), ground);
  QueryFilter own;
  // Names an object instead of a collider: what belongs to the ball's object is skipped, and with
  // triggers on the zone is next in line.
  own.ignoreHierarchy = &ball->gameObject();
  own.includeTriggers = true;
  EXPECT_EQ(cast(own), zone);
}

TEST_F(Queries, DownwardRayFromInsideTheCharacterIgnoresItsOwnColliders) {
  Ground();
  Character c = MakeCharacter(world, {0.f, 0.f, 0.f});
  // The character's own detection volume, a child trigger.
  GameObject* detection = world.CreateObject("Detection", &c.object->transform());
  // The ray below starts at y = 1, inside both this sphere of radius 3 and the character's
  // capsule, which spans y = 0 to 2.
  detection->AddComponent<SphereCollider>()->SetRadius(3.f);
  detection->GetComponent<SphereCollider>()->SetTrigger(true);
  QueryFilter filter;
  filter.ignoreHierarchy = c.object;
  // Triggers are asked for on purpose: the detection sphere must be left out because it is a child
  // of the character, not because it is a trigger.
  filter.includeTriggers = true;
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({0.f, 1.f, 0.f}, Vec3::down, hit, 3.f, filter));
  EXPECT_EQ(hit.collider, world.Find("Ground")->GetComponent<BoxCollider>());
  EXPECT_NEAR(hit.distance, 1.f, 1e-3f);
}

TEST_F(Queries, RaycastAllReportsEachColliderOnceNearestFirst) {
  Scene();
  std::vector<RaycastHit> hits = physics().RaycastAll({0.f, 10.f, 0.f}, Vec3::down);
  // The zone is crossed too but is a trigger, so the default filter leaves two hits.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, ball);
  EXPECT_EQ(hits[1].collider, ground);
  QueryFilter withTriggers;
  withTriggers.includeTriggers = true;
  hits = physics().RaycastAll({0.f, 10.f, 0.f}, Vec3::down, 20.f, withTriggers);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[1].collider, zone);
  // From y = 10 to the zone's top at y = 3.
  EXPECT_NEAR(hits[1].distance, 7.f, 1e-3f);
  // The two colliders of one body are two hits.
  GameObject* cart = world.CreateObject("Cart");
  cart->transform().SetPosition({10.f, 1.f, 0.f});
  cart->AddComponent<Rigidbody>()->SetKinematic(true);
  // Front has no Rigidbody of its own, so its collider belongs to the body of its parent, the
  // cart.
  GameObject* front = world.CreateObject("Front", &cart->transform());
  front->transform().SetLocalPosition({0.f, 0.f, 2.f});
  auto* frontBox = front->AddComponent<BoxCollider>();
  auto* backBox = cart->AddComponent<BoxCollider>();
  // The ray runs from z = 10 towards -Z. It meets the front box's face at z = 2.5 after 7.5 and
  // the cart's own at z = 0.5 after 9.5, so the order of the hits is not the order in which the
  // boxes were added.
  hits = physics().RaycastAll({10.f, 1.f, 10.f}, Vec3::back, 20.f);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider, frontBox);
  EXPECT_EQ(hits[1].collider, backBox);
  EXPECT_NEAR(hits[1].distance, 9.5f, 1e-3f);
}

TEST_F(Queries, OverlapSphereListsEachColliderOnce) {
  Scene();
  // A mesh floor of many triangles and a body of two colliders: each counts once.
  GameObject* floor = world.CreateObject("Floor");
  floor->transform().SetPosition({0.f, 4.f, 0.f});
  std::vector<Vector3> v;
  std::vector<uint32_t> idx;
  // Lays out 5 x 5 vertices one unit apart, from -2 to 2 on both axes, row by row along x.
  for (int z = 0; z <= 4; ++z)
    for (int x = 0; x <= 4; ++x) v.push_back({static_cast<float>(x) - 2.f, 0.f, static_cast<float>(z) - 2.f});
  for (uint32_t z = 0; z < 4; ++z)
    for (uint32_t x = 0; x < 4; ++x) {
      // A row holds five vertices, so the next row's neighbour is i + 5. For z = 1, x = 2, i is 7
      // and the cell gives the triangles 7, 12, 8 and 8, 12, 13; the 16 cells make 32 triangles.
      uint32_t i = z * 5 + x;
      idx.insert(idx.end(), {i, i + 5, i + 1, i + 1, i + 5, i + 6});
    }
  auto* mesh = floor->AddComponent<MeshCollider>();
  ASSERT_TRUE(mesh->SetMesh(v, idx));
  GameObject* pair = world.CreateObject("Pair");
  pair->transform().SetPosition({0.f, 4.f, 1.f});
  pair->AddComponent<Rigidbody>()->SetKinematic(true);
  auto* a = pair->AddComponent<SphereCollider>();
  auto* b = pair->AddComponent<BoxCollider>();
  // Moves the box's centre to world z = 0.5, so it reaches the query's centre at z = 0, while the
  // sphere beside it stays at z = 1.
  b->SetCenter({0.f, 0.f, -0.5f});

  // The sphere reaches down to y = 2.8, into the zone that ends at y = 3, yet the zone is missing
  // because triggers were not requested. ElementsAre also fixes the order of the list, here the
  // order in which the colliders were added.
  EXPECT_THAT(physics().OverlapSphere({0.f, 4.f, 0.f}, 1.2f), ElementsAre(ball, mesh, a, b));
  QueryFilter withTriggers;
  withTriggers.includeTriggers = true;
  // Around y = 1 a radius of 1.1 reaches down to -0.1, just into the ground, and up to 2.1, well
  // inside the zone.
  EXPECT_THAT(physics().OverlapSphere({0.f, 1.f, 0.f}, 1.1f, withTriggers), UnorderedElementsAre(zone, ground));
  EXPECT_THAT(physics().OverlapSphere({0.f, 1.f, 0.f}, 1.1f), ElementsAre(ground));
  // This sphere spans y = 1.5 to 2.5, wholly within the trigger, and touches nothing solid.
  EXPECT_TRUE(physics().OverlapSphere({0.f, 2.f, 0.f}, 0.5f).empty());
  // A negative radius finds nothing instead of failing.
  EXPECT_TRUE(physics().OverlapSphere({0.f, 2.f, 0.f}, -1.f).empty());
}

// What drawing and bots ask: the simulation as it stands, so a run that draws (or has a bot) steps
// the same broadphase as its replay, which does neither.
TEST_F(Queries, AQueryAsSimulatedLeavesMovedTransformsForTheNextStep) {
  Scene();
  // Takes in the poses set by Scene(), so the move that follows is the only change still pending.
  physics().SyncTransforms();
  ball->transform().SetPosition({20.f, 0.f, 20.f});
  RaycastHit hit;
  ASSERT_TRUE(physics().RaycastAsSimulated({20.f, 10.f, 20.f}, Vec3::down, hit));
  // The ball already stands here by its transform, but this query does not see that and goes
  // through to the ground.
  EXPECT_EQ(hit.collider, ground);
  ASSERT_TRUE(physics().RaycastAsSimulated({0.f, 10.f, 0.f}, Vec3::down, hit));
  EXPECT_EQ(hit.collider, ball) << "still where the last sync put it";
  // An ordinary Raycast takes in the pending move and now finds the ball. It has to come last, as
  // it ends the state that the two queries above rely on.
  ASSERT_TRUE(physics().Raycast({20.f, 10.f, 20.f}, Vec3::down, hit));
  EXPECT_EQ(hit.collider, ball);
}

TEST_F(Queries, QueriesSeeTransformsMovedByCodeAtOnce) {
  Scene();
  // No step and no explicit sync follows; the query has to notice the move by itself.
  ball->transform().SetPosition({20.f, 0.f, 20.f});
  RaycastHit hit;
  ASSERT_TRUE(physics().Raycast({20.f, 10.f, 20.f}, Vec3::down, hit));
  EXPECT_EQ(hit.collider, ball);
  // A disabled collider is not found.
  ball->SetEnabled(false);
  ASSERT_TRUE(physics().Raycast({20.f, 10.f, 20.f}, Vec3::down, hit));
  // The same ray as before the switch now passes through the ball's place to the ground.
  EXPECT_EQ(hit.collider, ground);
}

// A query after a query syncs only what changed in between: every kind of change must still be seen.
TEST_F(Queries, QueriesBetweenQueriesSeeEveryKindOfChange) {
  struct Case {
    const char* name;
    std::function<void(Transform& post, Transform& holder, Transform& other, const Vector3& base)> change;
    Vector3 seenAt;   // where a ray down finds the post after the change (from the case's base)
    bool leavesSpot;  // the post is no longer where it was
  };
  const Case cases[] = {
      {"own move",
       [](Transform& p, Transform&, Transform&, const Vector3&) { p.SetLocalPosition({10.f, 0.f, 0.f}); },
       {10.f, 0.f, 0.f},
       true},
      {"moved twice, never read in between",
       [](Transform& p, Transform&, Transform&, const Vector3&) {
         p.SetLocalPosition({4.f, 0.f, 0.f});
         // Replaces a change that is still pending. The one-unit post covers only x = 11.5 to 12.5
         // afterwards, so a ray at 12 misses it if the first position was the one taken in.
         p.SetLocalPosition({12.f, 0.f, 0.f});
       },
       {12.f, 0.f, 0.f},
       true},
      {"parent moved",
       [](Transform&, Transform& h, Transform&, const Vector3& base) {
         // The post sits at the holder's origin and is not touched itself, so its collider has to
         // follow a change made one level up.
         h.SetPosition(base + Vector3(-10.f, 1.f, 0.f));
       },
       {-10.f, 0.f, 0.f},
       true},
      {"parent scaled",
       [](Transform&, Transform& h, Transform&, const Vector3&) { h.SetLocalScale({8.f, 1.f, 8.f}); },
       {3.f, 0.f, 3.f},
       false},
      {"re-parented keeping its local pose",
       [](Transform& p, Transform&, Transform& o, const Vector3&) { p.SetParent(&o, false); },
       {0.f, 0.f, 20.f},
       true},
  };
  const Vector3 up(0.f, 10.f, 0.f);
  float z = 0.f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Objects of earlier cases are not removed, so each case gets its own place: z = 100, then
    // 200, and so on. No ground is built either, which lets a ray over an empty spot miss.
    const Vector3 base(0.f, 0.f, z += 100.f);
    GameObject* holder = world.CreateObject("Holder");
    holder->transform().SetPosition(base + Vector3(0.f, 1.f, 0.f));
    GameObject* post = world.CreateObject("Post", &holder->transform());
    post->AddComponent<BoxCollider>();
    GameObject* other = world.CreateObject("Other");
    other->transform().SetPosition(base + Vector3(0.f, 1.f, 20.f));
    Steps(1);
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(base + up, Vec3::down, hit));  // synced; nothing moves before the next one
    ASSERT_TRUE(physics().Raycast(base + up, Vec3::down, hit));
    // The change falls between two queries with no step, so the next ray alone must pick it up.
    c.change(post->transform(), holder->transform(), other->transform(), base);
    ASSERT_TRUE(physics().Raycast(base + c.seenAt + up, Vec3::down, hit));
    EXPECT_EQ(&hit.collider->gameObject(), post);
    // The scaled parent widens the post from 1 to 8 units, so it covers up to 4 on each side. The
    // ray at x = z = 3 now hits, but the old spot is still covered and must not be checked for a
    // miss.
    if (c.leavesSpot) {
      EXPECT_FALSE(physics().Raycast(base + up, Vec3::down, hit)) << "still found where it was";
    }
  }
}

TEST_F(Queries, ClosestPointOnEachShape) {
  GameObject* g = world.CreateObject("Shapes");
  g->transform().SetPosition({1.f, 2.f, 3.f});
  g->transform().SetRotation(Math::AngleAxis(90.f, Vec3::up));
  g->transform().SetLocalScale({2.f, 2.f, 2.f});
  auto* box = g->AddComponent<BoxCollider>();          // 2 x 2 x 2 after scale
  auto* sphere = g->AddComponent<SphereCollider>();    // radius 1 after scale
  auto* capsule = g->AddComponent<CapsuleCollider>();  // radius 1, height 4, along Y
  // The quarter turn leaves the box aligned with the axes, spanning x 0 to 2, y 1 to 3 and z 2 to
  // 4, so (10, 10, 3) clamps to (2, 3, 3). The capsule ends at y = 4, and its side at height 2.5
  // is one radius from the axis, at x = 2.
  struct Case {
    const Collider* collider;
    Vector3 point;
    Vector3 expected;
  } cases[] = {
      {box, {10.f, 2.f, 3.f}, {2.f, 2.f, 3.f}},     {box, {10.f, 10.f, 3.f}, {2.f, 3.f, 3.f}},
      {box, {1.5f, 2.5f, 3.f}, {1.5f, 2.5f, 3.f}},  // inside: the point itself
      {sphere, {1.f, 12.f, 3.f}, {1.f, 3.f, 3.f}},  {sphere, {1.f, 2.f, 3.5f}, {1.f, 2.f, 3.5f}},
      {capsule, {1.f, 12.f, 3.f}, {1.f, 4.f, 3.f}}, {capsule, {5.f, 2.5f, 3.f}, {2.f, 2.5f, 3.f}},
  };
  for (const Case& c : cases) {
    Vector3 q = Physics::ClosestPoint(*c.collider, c.point);
    EXPECT_NEAR(Math::Distance(q, c.expected), 0.f, 1e-4f)
        << c.collider->typeName() << " " << c.point.x << "," << c.point.y << "," << c.point.z;
  }
  GameObject* m = world.CreateObject("Tri");
  auto* mesh = m->AddComponent<MeshCollider>();
  // One triangle in the plane y = 0. The first point drops straight onto its inside; the second
  // lies beyond the corner at the origin, which is then the closest.
  mesh->SetMesh({{0.f, 0.f, 0.f}, {4.f, 0.f, 0.f}, {0.f, 0.f, 4.f}}, {0, 1, 2});
  EXPECT_NEAR(Math::Distance(mesh->ClosestPoint({1.f, 5.f, 1.f}), {1.f, 0.f, 1.f}), 0.f, 1e-5f);
  EXPECT_NEAR(Math::Distance(mesh->ClosestPoint({-3.f, 1.f, -3.f}), {0.f, 0.f, 0.f}), 0.f, 1e-5f);
}

TEST_F(Queries, BadMeshIsRefusedWithAWarning) {
  Log::Capture capture;
  auto* mesh = world.CreateObject("Rock")->AddComponent<MeshCollider>();
  // Two vertices allow the indices 0 and 1 only, so the 2 gets the whole mesh refused.
  EXPECT_FALSE(mesh->SetMesh({{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}}, {0, 1, 2}));
  EXPECT_FALSE(mesh->SetMesh({{0.f, 0.f, 0.f}}, {0, 0}));
  // Neither refused call leaves triangles behind.
  EXPECT_EQ(mesh->triangleCount(), 0);
  EXPECT_EQ(capture.Count(Log::Level::Warning, "'Rock': mesh refused; index 2 is past its 2 vertices"), 1);
  EXPECT_EQ(capture.Count(Log::Level::Warning, "'Rock': mesh with 2 indices refused; it needs three per triangle"), 1);
}

TEST_F(Queries, LayersHaveNamesAndTheFacadeReachesTheCurrentWorld) {
  EXPECT_EQ(Physics::LayerToName(0), "Default");
  EXPECT_EQ(Physics::NameToLayer("Default"), 0);
  // A name that no layer has yet gives -1, which is no valid layer.
  EXPECT_EQ(Physics::NameToLayer("Player"), -1);
  Physics::SetLayerName(8, "Player");
  Physics::SetLayerName(9, "Enemy");
  EXPECT_EQ(Physics::NameToLayer("Enemy"), 9);
  EXPECT_EQ(Physics::LayerToName(8), "Player");
  // A number past the last layer, 31, gives an empty name.
  EXPECT_EQ(Physics::LayerToName(40), "");
  EXPECT_EQ(&Physics::world(), &physics());
  Log::Capture capture;
  // One valid and one invalid layer: the call must change nothing for either and say so in the
  // log.
  Physics::IgnoreLayerCollision(8, 32);
  EXPECT_EQ(capture.Count(Log::Level::Warning, "IgnoreLayerCollision: layer 32 is out of range 0-31; nothing changed"),
            1);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
  Physics::IgnoreLayerCollision(8, 9);
  // Asked with the layers swapped, because ignoring holds for the pair and not for one direction.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
  // The mask starts with all 32 bits set and loses only bit 9, the ignored partner.
  EXPECT_EQ(physics().LayerCollisionMask(8), ~(1u << 9));
}

}  // namespace
}  // namespace fs::test
