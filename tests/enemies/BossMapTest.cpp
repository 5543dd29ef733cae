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
  // The player fights every living enemy in `foes` (nearest first) on foot: it walks up to one, faces
  // it and strikes four times a second; every few seconds it signs fire (1-2-3) and throws it. Ends
  // when all are down, the player is dead or `seconds` have passed; answers the seconds it took.
  float Fight(const std::vector<Enemy*>& foes, float seconds) {
    BattleManager* battle = player()->battleManager.Get();
    ElementManager* elements = player()->gameObject().GetComponent<ElementManager>();
    float t = 0.f, nextStrike = 0.f, nextFire = 1.f;
    const float dt = 1.f / 60.f;
    for (; t < seconds && player()->currentHP > 0.f; t += dt) {
      Enemy* next = nullptr;
      float best = 1e9f;
      for (Enemy* e : foes) {
        if (!e->isAlive || !e->gameObject().activeInHierarchy()) continue;
        float d = Math::Distance(e->transform().position(), playerPosition());
        if (d < best) best = d, next = e;
      }
      if (!next) break;
      Vector3 to = next->transform().position() - playerPosition();
      to.y = 0.f;
      Boss* asBoss = dynamic_cast<Boss*>(next);
      const float reach = asBoss ? 3.2f : 2.2f;
      if (asBoss && asBoss->MeterFill() > 0.7f && Math::Magnitude(to) < 9.f) {
        StickTowards(-to);  // the wind-up: out of its reach until the blow has gone by
      } else if (Math::Magnitude(to) > reach) {
        StickTowards(to);
      } else {
        StickTowards({});
        motor()->SetRotation(Math::LookRotation(to));
        if (t >= nextFire && elements) {
          for (const char* s : {"1", "2", "3"}) elements->AddJutsu(s);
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
  run.Play(5.f);  // the badge has appeared, the body is put away
  BadgeElement* badge = nullptr;
  for (BadgeElement* b : run.game()->trash->gameObject().GetComponentsInChildren<BadgeElement>(false)) badge = b;
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->element, "Frost");
  EXPECT_FALSE(ElementManager::IsUnlocked(ElementType::frost));
  // It floats over the body: standing under it, the player touches it within one float.
  Vector3 under = badge->transform().position();
  under.y = run.playerPosition().y;
  run.PlacePlayer(under);
  run.Play(2.f * badge->floatDuartion + 0.1f);
  EXPECT_TRUE(ElementManager::IsUnlocked(ElementType::frost));
}

}  // namespace
}  // namespace fs
