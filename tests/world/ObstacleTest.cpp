// The fire obstacles, alone and on their map sheets: the bramble wall burns away, the rock is blown
// up (its second sound though the rock is gone), the icebergs melt, the bramble door opens when its
// last guard dies. Each puzzle is also played from its start: sign fire, walk onto the slab, walk on.
#include <gtest/gtest.h>

#include <vector>

#include "core/Map.h"
#include "enemies/Enemy.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/PlayerTPS.h"
#include "world/BrambleActivation.h"
#include "world/BrambleDoor.h"
#include "world/ElementSlab.h"
#include "world/FireRock.h"
#include "world/IcebergMeltingActivable.h"
#include "world/WorldStage.h"

namespace fs {
namespace {

TEST(BrambleActivation, BurnsSinksAndIsGoneAfterTwoSeconds) {
  WorldStage s("ImperialRoad", 1);
  auto* wall = s.Get<BrambleActivation>("Anchors/Anchor_Obstacles_0/BrambleWall");
  ASSERT_NE(wall, nullptr);
  Ref<GameObject> object(&wall->gameObject());
  Ref<Transform> collider = wall->colliderTransform;
  ASSERT_FALSE(wall->fires.empty());
  for (auto& f : wall->fires) EXPECT_FALSE(f->activeSelf());
  wall->Interaction();
  EXPECT_EQ(s.Heard("BurningBramble"), 1);
  for (auto& f : wall->fires) EXPECT_TRUE(f->activeSelf());
  s.run->Play(1.f);
  ASSERT_TRUE(collider);
  EXPECT_NEAR(collider->localPosition().y, BrambleActivation::kColliderDepth / 2, 10.f);  // linear
  s.run->Play(1.2f);
  EXPECT_FALSE(object);
}

TEST(FireRock, LightsItsBombsThenBlastsAndThePartsFly) {
  WorldStage s("ImperialRoad", 1);
  auto* rock = s.Get<FireRock>("Anchors/Anchor_Obstacles_1/RockBlast/Rock");
  ASSERT_NE(rock, nullptr);
  Ref<GameObject> object(&rock->gameObject());
  Transform* part = s.Find("Anchors/Anchor_Obstacles_1/RockBlast/Parts/Part0");
  ASSERT_NE(part, nullptr);
  Transform* fragments = part->GetChild(0);
  ASSERT_GT(fragments->childCount(), 0);
  Transform* bomb = rock->bombs->GetChild(0);
  EXPECT_FALSE(bomb->GetChild(0)->gameObject().activeSelf());
  const float start = Time::time();
  const Vector3 fragmentAt = fragments->GetChild(0)->position();
  rock->Interaction();
  EXPECT_TRUE(bomb->GetChild(0)->gameObject().activeSelf());  // lit at once
  s.run->Play(0.9f);
  EXPECT_TRUE(object);
  EXPECT_TRUE(part->gameObject().GetComponent<BoxCollider>()->enabled());
  s.run->Play(0.3f);
  EXPECT_FALSE(object);  // gone right after the blast
  EXPECT_FALSE(part->gameObject().GetComponent<BoxCollider>()->enabled());
  for (Transform* f : fragments->children()) EXPECT_FALSE(f->gameObject().GetComponent<Rigidbody>()->isKinematic());
  s.run->Play(1.f);
  EXPECT_GT(Math::Distance(fragments->GetChild(0)->position(), fragmentAt), 2.f);
  // Both blast sounds, the second half a second after the first, with the rock long gone.
  const SoundHeard* first = s.FirstHeard("Explosion3");
  const SoundHeard* second = s.FirstHeard("RockExplosion");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NEAR(first->at - start, 1.f, 0.05f);
  EXPECT_NEAR(second->at - first->at, 0.5f, 0.05f);
}

TEST(BrambleDoor, OpensOnlyWhenItsLastGuardDiesInEitherOrder) {
  for (int firstToDie : {0, 1}) {
    SCOPED_TRACE(firstToDie);
    WorldStage s("ImperialRoad", 1);
    GameObject* doorObject = s.world().CreateObject("Door", &s.game()->map->transform());
    GameObject* piece = s.world().CreateObject("Piece", &doorObject->transform());
    piece->transform().SetPosition(Vector3(-15.f, 0.f, 80.f));
    auto* door = doorObject->AddComponent<BrambleDoor>();
    door->brambleList.emplace_back(&piece->transform());
    Transform* archers = s.Find("Anchors/Anchor_Enemies_1");
    ASSERT_NE(archers, nullptr);
    for (Enemy* e : archers->gameObject().GetComponentsInChildren<Enemy>(true)) door->enemyList.emplace_back(e);
    ASSERT_EQ(door->enemyList.size(), 2u);
    Enemy* a = door->enemyList[firstToDie].Get();
    Enemy* b = door->enemyList[1 - firstToDie].Get();
    s.run->Play(0.1f);
    a->TakeDamage(1e6f);
    s.run->Play(6.f);
    EXPECT_FALSE(door->opened);
    EXPECT_NEAR(piece->transform().position().y, 0.f, 1e-3f);
    b->TakeDamage(1e6f);
    s.run->Play(5.5f);
    EXPECT_TRUE(door->opened);
    // Under a parent at the origin without rotation or scale, the piece sinks 150 along its up axis.
    EXPECT_NEAR(piece->transform().position().y, -BrambleDoor::kSink, 1e-2f);
  }
}

TEST(IcebergMeltingActivable, FlattensEveryIcebergAndRemovesIt) {
  WorldStage s("ImperialRoad", 1);
  GameObject* o = s.Spawn("World/Icebergs", Vector3(0.f, 0.f, -10.f));
  ASSERT_NE(o, nullptr);
  auto* melt = o->GetComponent<IcebergMeltingActivable>();
  s.run->Play(0.1f);
  Transform* bergs = melt->icebergs.Get();
  ASSERT_EQ(bergs->childCount(), 3);
  const float height = bergs->GetChild(0)->localScale().y;
  int raised = 0;
  melt->activated.AddListener([&raised] { ++raised; });
  melt->Interaction();
  EXPECT_EQ(raised, 1);
  s.run->Play(2.5f);
  EXPECT_LT(bergs->GetChild(0)->localScale().y, height);
  EXPECT_GT(bergs->GetChild(0)->localScale().y, 0.01f);
  s.run->Play(2.7f);
  EXPECT_EQ(bergs->childCount(), 0);
}

// ---- the map sheets' puzzles, played

TEST(BramblePass, FireBurnsTheWallTheArchersOpenTheDoorAndTheWayLeadsToTheNextMap) {
  WorldStage s("ImperialRoad", 1);
  // The puzzle, not the fight: the road's bandits are gone, and the archers' arrows cannot kill.
  for (const char* bandit : {"Anchors/Anchor_Enemies_0/Bandit0", "Anchors/Anchor_Enemies_0/Bandit1"})
    if (Enemy* e = s.Get<Enemy>(bandit)) e->TakeDamage(1e6f);
  OVBehaviour::player<PlayerTPS>()->currentHP = 1e6f;
  Transform* wall = s.Find("Anchors/Anchor_Obstacles_0/BrambleWall");
  ASSERT_NE(wall, nullptr);
  Ref<GameObject> wallObject(&wall->gameObject());
  // Without fire the wall holds: walking at the portal ends in front of the wall.
  const Vector3 portal = s.Find("Portals/Portal1")->position();
  s.PlaceAt(Vector3(-15.f, 0.5f, 80.f));
  EXPECT_FALSE(s.WalkTo(portal, 4.f));
  EXPECT_LT(s.run->playerPosition().z, wall->position().z);
  // Sign fire, step onto the slab: the wall burns.
  const Vector3 slab = s.Find("Anchors/Anchor_Slabs_0/FireSlab")->position();
  s.Sign("123");
  ASSERT_EQ(s.elements()->currentElementType, ElementType::fire);
  EXPECT_TRUE(s.WalkTo(slab, 6.f, 0.8f));
  s.run->Play(0.5f);
  EXPECT_TRUE(s.Get<ElementSlab>("Anchors/Anchor_Slabs_0/FireSlab")->_onceActivated);
  s.run->Play(2.5f);
  EXPECT_FALSE(wallObject);
  // Past the wall the bramble door holds until both archers are dead.
  auto* door = s.Get<BrambleDoor>("Pieces/BrambleDoor");
  ASSERT_NE(door, nullptr);
  s.WalkTo(Vector3(-15.f, 0.f, 80.f), 6.f);
  EXPECT_FALSE(s.WalkTo(portal, 4.f, 0.2f));
  EXPECT_LT(s.run->playerPosition().z, 99.f);
  ASSERT_EQ(door->enemyList.size(), 2u);
  for (Ref<Enemy> archer : std::vector<Ref<Enemy>>(door->enemyList))
    if (archer) archer->TakeDamage(1e6f);
  s.run->Play(5.5f);
  EXPECT_TRUE(door->opened);
  // The way is open: walking on reaches the portal and the next map loads.
  s.WalkTo(Vector3(-15.f, 0.f, 88.f), 6.f);
  s.WalkTo(portal, 8.f, 0.2f);
  s.run->Play(2.f);
  ASSERT_TRUE(s.game()->map);
  EXPECT_EQ(s.game()->currentMap, "2");
}

TEST(BramblePass, FireOnTheSecondSlabBlowsUpTheRockOnTheShelf) {
  WorldStage s("ImperialRoad", 1);
  Transform* part = s.Find("Anchors/Anchor_Obstacles_1/RockBlast/Parts/Part0");
  ASSERT_NE(part, nullptr);
  // On the shelf, south of the rock: the rock stops the walk to the optional portal.
  const Vector3 portal = s.Find("Portals/Portal2")->position();
  s.PlaceAt(Vector3(19.f, 6.5f, 84.f));
  EXPECT_FALSE(s.WalkTo(portal, 3.f));
  EXPECT_LT(s.run->playerPosition().z, part->position().z);
  // Down to the slab with fire charged.
  s.PlaceAt(Vector3(6.f, 0.5f, 58.f));
  s.Sign("123");
  const Vector3 slab = s.Find("Anchors/Anchor_Slabs_1/FireSlab")->position();
  EXPECT_TRUE(s.WalkTo(slab, 6.f, 0.8f));
  s.run->Play(2.f);
  EXPECT_FALSE(part->gameObject().GetComponent<BoxCollider>()->enabled());
  // Back on the shelf, the walk reaches the portal.
  s.PlaceAt(Vector3(19.f, 6.5f, 84.f));
  s.WalkTo(portal, 6.f, 0.2f);
  s.run->Play(2.f);
  ASSERT_TRUE(s.game()->map);
  EXPECT_EQ(s.game()->currentMap, "2");
}

}  // namespace
}  // namespace fs
