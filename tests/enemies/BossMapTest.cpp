// The zone bosses on their own maps: a player arriving through the map's first portal walks to the
// boss, fights it with the katana and fire, and wins; the boss leaves its badge, the map's way on
// opens (or, for the last boss, the game is won). On Storm Peak the last fight's trigger wakes the
// mission's guards only while the final assault is the player's mission.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "combat/BattleManager.h"
#include "combat/WeaponManager.h"
#include "core/DataManager.h"
#include "core/Portal.h"
#include "elements/BadgeElement.h"
#include "elements/ElementManager.h"
#include "elements/ElementType.h"
#include "enemies/Boss.h"
#include "enemies/EnemyStage.h"
#include "enemies/LastBossManager.h"
#include "platform/input/Input.h"
#include "platform/runtime/Log.h"
#include "player/CamTPS.h"
#include "quests/MissionObj.h"
#include "quests/MissionSO.h"

namespace fs {
namespace {

struct BossMap : EnemyStage {
  // The map `zone`/`n`, entered through its first portal, with the katana in hand.
  BossMap(const std::string& zone, int n, const std::string& mission = "") {
    data()->SetEquipedWeapon("Katana");
    player()->weaponManager->SwitchWeapon("Katana");
    player()->SetMission(mission.empty() ? nullptr : store.Load<MissionSO>(mission));
    game()->LoadMap(zone, n, 0);
    Play(1.5f);
  }
  Map* map() const { return game()->map.Get(); }
  Boss* boss() const {
    for (Boss* b : map()->gameObject().GetComponentsInChildren<Boss>(true))
      if (b->gameObject().activeInHierarchy()) return b;
    return nullptr;
  }
  // One frame of the pad stick pushed towards `to` (a world direction), whatever way the camera looks.
  void StickTowards(Vector3 to) {
    to.y = 0.f;
    Vector2 stick(0.f);
    if (Math::Magnitude(to) > 1e-3f) {
      to = Math::Normalized(to);
      stick = {0.f, 1.f};
      if (CamTPS* cam = OVBehaviour::cam<CamTPS>()) {
        Vector3 f = cam->transform().forward(), r = cam->transform().right();
        f = Math::Normalized(Vector3(f.x, 0.f, f.z));
        r = Math::Normalized(Vector3(r.x, 0.f, r.z));
        stick = Vector2(Math::Dot(to, r), Math::Dot(to, f));
      }
    }
    world.GetModule<Input>().SetPadStick(PadStick::Left, stick);
  }
  // The badge a fallen boss left, once it has appeared, picked up by standing under it (it floats
  // over the body: the player touches it within one float). Null when there is none.
  BadgeElement* PickUpBadge() {
    Play(5.f);  // it has appeared, and the body is put away
    BadgeElement* badge = nullptr;
    for (BadgeElement* b : game()->trash->gameObject().GetComponentsInChildren<BadgeElement>(false)) badge = b;
    if (!badge) return nullptr;
    Vector3 under = badge->transform().position();
    under.y = playerPosition().y;
    PlacePlayer(under);
    Play(2.f * badge->floatDuartion + 0.1f);
    return badge;
  }
  // Walks straight at `goal` (on the ground plane) until it is within `near`, for at most `seconds`.
  bool WalkTo(const Vector3& goal, float seconds, float near = 0.8f) {
    for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
      Vector3 to = goal - playerPosition();
      to.y = 0.f;
      if (Math::Magnitude(to) < near) break;
      StickTowards(to);
      Play(1.f / 60.f);
    }
    StickTowards({});
    Vector3 to = goal - playerPosition();
    to.y = 0.f;
    return Math::Magnitude(to) < near + 0.2f;
  }
  // The player fights every living enemy in `foes` and whatever comes to help them (nearest first) on
  // foot: it walks up to one, faces it and strikes four times a second; every 4 s it signs the next
  // of `elementsHeld` and throws it. Ends
  // when all are down, the player is dead or `seconds` have passed; answers the seconds it took.
  float Fight(const std::vector<Enemy*>& foes, float seconds, const std::vector<std::string>& elementsHeld = {"Fire"}) {
    BattleManager* battle = player()->battleManager.Get();
    ElementManager* elements = player()->gameObject().GetComponent<ElementManager>();
    float t = 0.f, nextStrike = 0.f, nextFire = 1.f;
    size_t casts = 0;
    const float dt = 1.f / 60.f;
    for (; t < seconds && player()->currentHP > 0.f; t += dt) {
      Enemy* next = nullptr;
      float best = 1e9f;
      std::vector<Enemy*> around = foes;  // and whatever came to help them (summoned minions)
      for (Enemy* e : map()->enemies.Live())
        if (Math::Distance(e->transform().position(), playerPosition()) < 6.f) around.push_back(e);
      for (Enemy* e : around) {
        if (!e->isAlive || !e->gameObject().activeInHierarchy()) continue;
        float d = Math::Distance(e->transform().position(), playerPosition());
        if (d < best) best = d, next = e;
      }
      if (!next) break;
      Vector3 to = next->transform().position() - playerPosition();
      to.y = 0.f;
      const float reach = dynamic_cast<Boss*>(next) ? 3.2f : 2.6f;  // a minion's body keeps the player 2.3 away
      if (Math::Magnitude(to) > reach) {
        StickTowards(to);
      } else {
        StickTowards({});
        motor()->SetRotation(Math::LookRotation(to));
        if (t >= nextFire && elements && !elementsHeld.empty()) {
          const ElementInfo* e = FindElementByName(elementsHeld[casts++ % elementsHeld.size()]);
          for (const char* sign = e ? e->sequence : ""; *sign; ++sign) elements->AddJutsu(std::string(1, *sign));
          nextFire = t + 4.f;
        }
        if (t >= nextStrike) {
          battle->Attack();
          nextStrike = t + 0.25f;
        }
      }
      Play(dt);
    }
    StickTowards({});
    return t;
  }
};

GameObject* Child(GameObject& root, const std::string& name) {
  for (Transform* t : root.GetComponentsInChildren<Transform>(true))
    if (t->gameObject().name() == name) return &t->gameObject();
  return nullptr;
}

// Storm Peak during the final assault: the three guards stand at their posts until the player
// crosses the last fight's line before the arena; then all three come at once, also the one still
// far beyond the player's notice. In any other mission neither the line nor the guards are there.
TEST(BossMap, TheLastFightWakesTheFinalAssaultsGuardsWhenThePlayerCrossesItsLine) {
  BossMap run("Clouds", 1, "Missions/MissionCloudsE");
  GameObject& map = run.map()->gameObject();
  std::vector<LastBossManager*> lines = map.GetComponentsInChildren<LastBossManager>(true);
  ASSERT_EQ(lines.size(), 1u);
  LastBossManager* line = lines.front();
  EXPECT_TRUE(line->gameObject().activeInHierarchy());
  EXPECT_EQ(line->MSO.Get(), run.player()->currentMission.Get());
  ASSERT_EQ(line->enemiesM1.size(), 3u);
  std::vector<Enemy*> guards;
  for (const Ref<Enemy>& g : line->enemiesM1) {
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->isAlive);
    EXPECT_FALSE(g->target);
    EXPECT_TRUE(g->gameObject().GetComponent<MissionObj>());
    guards.push_back(g.Get());
  }
  // None of them guards the portal: that is the boss's alone.
  Portal* next = run.map()->portalsPoints[1].Get();
  ASSERT_EQ(next->enemies.size(), 1u);
  EXPECT_TRUE(dynamic_cast<Boss*>(next->enemies.front().Get()));

  const float lineZ = line->transform().position().z;
  Enemy* farthest = guards.front();
  for (Enemy* g : guards)
    if (g->transform().position().z > farthest->transform().position().z) farthest = g;
  for (int i = 0; i < 60 * 10 && run.playerPosition().z < lineZ - 3.f; ++i) {
    run.StickTowards({0.f, 0.f, 1.f});
    run.Play(1.f / 60.f);
  }
  ASSERT_LT(run.playerPosition().z, lineZ);
  EXPECT_FALSE(farthest->target);
  for (int i = 0; i < 60 * 2 && run.playerPosition().z < lineZ + 2.f; ++i) {
    run.StickTowards({0.f, 0.f, 1.f});
    run.Play(1.f / 60.f);
  }
  run.StickTowards({});
  for (Enemy* g : guards) EXPECT_TRUE(g->target) << g->name();
  const float far = Math::Distance(farthest->transform().position(), run.playerPosition());
  EXPECT_GT(far, 40.f);  // beyond the player's notice
  run.Play(1.f);
  EXPECT_LT(Math::Distance(farthest->transform().position(), run.playerPosition()), far - 5.f);  // on its way
}

TEST(BossMap, OutsideTheFinalAssaultStormPeakHasNeitherTheLastFightNorItsGuards) {
  BossMap other("Clouds", 1, "Missions/MissionCloudsA");
  GameObject& otherMap = other.map()->gameObject();
  for (LastBossManager* m : otherMap.GetComponentsInChildren<LastBossManager>(true))
    EXPECT_FALSE(m->gameObject().activeInHierarchy());
  EXPECT_EQ(Child(otherMap, "Guard0"), nullptr);
}

// Storm Peak's boss is the portal's guard: when it falls it leaves the Frost badge, which unlocks
// frost, and the way to the ice lands opens.
TEST(BossMap, TheThunderBossLeavesTheFrostBadgeAndItsFallOpensTheWayToTheIceLands) {
  BossMap run("Clouds", 1);
  Boss* boss = run.boss();
  ASSERT_TRUE(boss);
  Portal* next = run.map()->portalsPoints[1].Get();
  ASSERT_TRUE(next->_isLocked);
  boss->TakeDamage(boss->health + 1.f);
  EXPECT_FALSE(next->_isLocked);
  BadgeElement* badge = run.PickUpBadge();
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->element, "Frost");
  EXPECT_TRUE(ElementManager::IsUnlocked(ElementType::frost));
}

// Each zone boss falls to a player on foot with the katana and the spells of that point of the way
// (fire, then thunder from the islands' badge on), who stands in front of it and takes its blows:
// the badge it leaves unlocks its element and the map's way on opens (the last boss wins the game).
TEST(BossMap, EachZoneBossFallsToTheKatanaAndFireAndOpensTheWayOn) {
  struct Case {
    std::string zone;
    int map;
    std::string badge;                  // the element its badge unlocks ("" for the last boss)
    std::vector<std::string> elements;  // what it casts at close range of what the earlier badges gave
    std::string fireSlab;               // a fire slab to light first, to clear the way
  };
  for (const Case& c :
       std::vector<Case>{{"Forest", 1, "Water", {"Fire"}, ""},
                         {"Islands", 1, "Thunder", {"Fire"}, ""},
                         {"Clouds", 1, "Frost", {"Fire", "Thunder"}, ""},
                         {"IceLands", 0, "", {"Fire", "Thunder", "Frost"}, "Anchors/Anchor_Slabs_0/FireSlab"}}) {
    SCOPED_TRACE(c.zone);
    BossMap run(c.zone, c.map);
    for (const std::string& e : c.elements) run.data()->SetElementUnlocked(e);
    if (!c.fireSlab.empty()) {  // the icebergs across the way melt under fire
      Transform* slab = run.map()->transform().Find(c.fireSlab);
      ASSERT_TRUE(slab);
      for (const char* sign : {"1", "2", "3"})
        run.player()->gameObject().GetComponent<ElementManager>()->AddJutsu(sign);
      ASSERT_TRUE(run.WalkTo(slab->position(), 10.f));
      run.Play(6.f);
    }
    Boss* boss = run.boss();
    ASSERT_TRUE(boss);
    Portal* next = nullptr;
    for (const Ref<Portal>& p : run.map()->portalsPoints)
      if (p && p->_isLocked) next = p.Get();
    ASSERT_TRUE(next);
    // What guards the way is fought first, as a player coming up the map would.
    std::vector<Enemy*> onTheWay;
    for (Enemy* e : run.map()->enemies.Live())
      if (e != boss && e->isAlive && e->gameObject().activeInHierarchy()) onTheWay.push_back(e);
    if (!onTheWay.empty()) {
      run.Fight(onTheWay, 90.f, c.elements);
      // The boss is the point here: the player comes to it whole, as after the heal orbs the fallen leave.
      run.player()->currentHP = run.player()->baseHP;
      run.player()->currentExtraHP = run.player()->baseExtraHP;
    }
    const float took = run.Fight({boss}, 120.f, c.elements);
    std::printf("%s: %s beaten in %.1f s with %.0f health left\n", c.zone.c_str(), boss->name().c_str(), took,
                run.PlayerHealth());
    if (boss->isAlive)
      ADD_FAILURE() << boss->health << " health left to the boss, " << run.PlayerHealth() << " to the player";
    if (boss->isAlive) continue;
    EXPECT_GT(run.PlayerHealth(), 0.f);
    if (c.badge.empty()) {
      run.Play(0.5f);
      EXPECT_EQ(run.game()->state(), States::Win);
      continue;
    }
    EXPECT_FALSE(next->_isLocked);
    BadgeElement* badge = run.PickUpBadge();
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->element, c.badge);
    const ElementInfo* unlocked = FindElementByName(c.badge);
    ASSERT_TRUE(unlocked);
    EXPECT_TRUE(ElementManager::IsUnlocked(unlocked->type));
  }
}

}  // namespace
}  // namespace fs
