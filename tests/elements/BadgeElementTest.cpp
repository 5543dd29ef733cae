// The element badges on the game's own content: a badge appears after 2 s plus 1.2 s of growth and
// only then can be picked up; picking it up unlocks and stores its element (the scenario: Wind, then
// signing 3-2-1 casts the kick); a map without a zone controller still unlocks; only the player's own
// body picks a badge up.
#include <gtest/gtest.h>

#include "combat/BattleManager.h"
#include "elements/BadgeElement.h"
#include "elements/SpellStage.h"
#include "elements/WindKickSpell.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace fs {
namespace {

struct BadgeStage : SpellStage {
  BadgeStage() {
    ClearRoad();
    PlacePlayer({0.f, 0.f, 15.f});
    Play(0.2f);
  }
  BadgeElement* Drop(const std::string& element, const Vector3& at) {
    const GameObject* original = store.Load<GameObject>("Pickups/Badge_" + element);
    if (!original) return nullptr;
    GameObject* copy = world.Instantiate(*original, at, Math::Identity(), &game()->map->transform());
    return copy->GetComponent<BadgeElement>();
  }
};

TEST(BadgeElement, PickingUpTheWindBadgeUnlocksWindAndTheSignsThenCastTheKick) {
  BadgeStage s;
  ASSERT_FALSE(s.data()->GetElementUnlock("Wind"));
  BadgeElement* badge = s.Drop("Wind", s.playerPosition());
  ASSERT_NE(badge, nullptr);
  s.Play(0.1f);
  EXPECT_FLOAT_EQ(badge->transform().localScale().x, 0.f) << "it appears from nothing";
  EXPECT_FALSE(badge->meshRend->enabled());
  s.Play(3.f);  // 2 s, then most of its 1.2 s of growth
  EXPECT_FALSE(s.data()->GetElementUnlock("Wind")) << "not while it appears";
  EXPECT_TRUE(badge->gameObject().activeSelf());
  s.Play(0.3f);
  EXPECT_TRUE(badge->meshRend->enabled());
  EXPECT_TRUE(s.data()->GetElementUnlock("Wind"));
  EXPECT_EQ(s.progress().GetInt("Element_Wind1", 0), 1) << "stored at once";
  EXPECT_FALSE(badge->gameObject().activeSelf());

  s.Signs("321");
  EXPECT_EQ(s.elements()->currentElementType, ElementType::wind);
  s.player()->battleManager->Attack();
  EXPECT_NE(s.player()->gameObject().GetComponentInChildren<WindKickSpell>(), nullptr) << "the kick";
}

TEST(BadgeElement, EveryBadgeUnlocksItsElementAndOnlyFrostLeavesTheZoneAlone) {
  for (const char* element : {"Wind", "Water", "Thunder", "Frost"}) {
    SCOPED_TRACE(element);
    BadgeStage s;
    BadgeElement* badge = s.Drop(element, s.playerPosition());
    ASSERT_NE(badge, nullptr);
    Log::Capture log;
    s.Play(3.5f);
    EXPECT_TRUE(s.data()->GetElementUnlock(element));
    const bool zone = std::string(element) != "Frost";
    EXPECT_EQ(log.Contains("the map has no zone controller"), zone) << "the first road has none: the unlock stands";
  }
}

TEST(BadgeElement, ACorpseTouchingTheBadgeDoesNotPickItUp) {
  BadgeStage s;
  EnemyUnit* e = s.Dummy({20.f, 0.f, 15.f});
  s.Pin(*e);
  e->Die();
  s.Play(0.5f);
  ASSERT_TRUE(e->gameObject().CompareTag("Player"));
  BadgeElement* badge = s.Drop("Thunder", e->transform().position());
  s.Play(3.5f);
  EXPECT_FALSE(s.data()->GetElementUnlock("Thunder"));
  EXPECT_TRUE(badge->gameObject().activeSelf());
}

}  // namespace
}  // namespace fs
