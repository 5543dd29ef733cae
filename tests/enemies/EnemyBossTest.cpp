// Bosses and the small members of the enemies on the game's own content: the casting rhythm and its
// meter, the thunder boss's cloud cycle, the barrel carrier's fuse and blast, crates, packs, the two
// training dummies, and a retry in the middle of a boss fight.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "core/Map.h"
#include "enemies/AiAbilitySO.h"
#include "enemies/AiBarrelMan.h"
#include "enemies/Boss.h"
#include "enemies/BreakableItem.h"
#include "enemies/CloudForward.h"
#include "enemies/EnemyActivationPack.h"
#include "enemies/EnemyStage.h"
#include "enemies/FightBehaviour.h"
#include "enemies/HealthBar.h"
#include "enemies/LastBossManager.h"
#include "enemies/PuppetTraining.h"
#include "enemies/RoamBehaviour.h"
#include "enemies/ThunderBoss.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/tween/Tweens.h"
#include "player/CamTPS.h"
#include "quests/MissionSO.h"

namespace fs {
namespace {

// A copy of any enemy template of the content, awake on the loaded map.
template <class T>
T* Place(EnemyStage& stage, const std::string& kind, const Vector3& at, float yaw = 0.f) {
  const GameObject* original = stage.store.Load<GameObject>("Enemies/" + kind);
  if (!original) return nullptr;
  GameObject* copy = stage.world.Instantiate(*original, &stage.game()->map->transform());
  copy->transform().SetPositionAndRotation(at, Math::Euler(0.f, yaw, 0.f));
  stage.Play(1.f / 60.f);
  return copy->GetComponentInChildren<T>(true);
}

class CountingAbility : public AiAbilitySO {
 public:
  int casts = 0;
  void UseAbility(Transform&) override { ++casts; }
};

TEST(EnemyBoss, ABossCastsOnItsRhythmWhileThePlayerIsInRangeAndItsMeterFreezesWhileStunned) {
  EnemyStage stage;
  stage.PlacePlayer({0, 0, 0});
  Boss* boss = Place<Boss>(stage, "BOSS_Road", {0, 0, 70});
  ASSERT_TRUE(boss);
  CountingAbility counting;
  boss->fightBehaviour->abilities = {Ref<AiAbilitySO>(&counting)};
  boss->attackRate = 4;
  boss->cdAttack = 1;
  stage.Play(2.f);
  EXPECT_EQ(counting.casts, 0);  // no target yet
  boss->transform().SetPosition({0, 0, 12});
  stage.Play(0.05f);
  ASSERT_TRUE(boss->target);
  stage.Play(0.9f);
  EXPECT_EQ(counting.casts, 0);
  stage.Play(0.1f);
  EXPECT_EQ(counting.casts, 1);  // 1 s after coming in range
  EXPECT_LT(boss->MeterFill(), 0.05f);
  stage.Play(2.f);
  EXPECT_NEAR(boss->MeterFill(), 0.5f, 0.02f);
  boss->SetThundered(1.5f);
  stage.Play(1.f);
  EXPECT_NEAR(boss->MeterFill(), 0.5f, 0.02f);  // stunned: it stands still
  stage.Play(0.6f);                             // 0.1 s of fighting again: 1.9 s to go
  stage.Play(1.8f);
  EXPECT_EQ(counting.casts, 1);
  stage.Play(0.2f);
  EXPECT_EQ(counting.casts, 2);  // 4 s of fighting after the first
  // A rate of 0 or less: the meter is full, never NaN.
  boss->attackRate = 0;
  EXPECT_EQ(boss->MeterFill(), 1.f);
  boss->attackRate = -2;
  EXPECT_EQ(boss->MeterFill(), 1.f);
}

TEST(EnemyBoss, ABossPicksOnlyAbilitiesItHasAndTestModeCastsTheChosenOne) {
  EnemyStage stage;
  Boss* boss = Place<Boss>(stage, "BOSS_Road", {0, 0, 70});
  CountingAbility a, b;
  boss->fightBehaviour->abilities = {Ref<AiAbilitySO>(&a), Ref<AiAbilitySO>(&b)};
  boss->forceAbility = true;
  boss->abilityToTest = 1;
  boss->BossAttack();
  EXPECT_EQ(b.casts, 1);
  Log::Capture log;
  boss->abilityToTest = 5;
  boss->BossAttack();
  boss->abilityToTest = -1;
  boss->BossAttack();
  EXPECT_EQ(a.casts + b.casts, 1);
  EXPECT_EQ(log.Count(Log::Level::Warning, "BOSS_Road: no ability 5 among its 2; nothing is cast"), 1);
  boss->forceAbility = false;
  boss->fightBehaviour->abilities.clear();
  boss->BossAttack();
  EXPECT_TRUE(log.Contains("a boss without abilities"));
}

TEST(EnemyBoss, AFallenBossLeavesItsBadgeAndIsPutAway) {
  EnemyStage stage;
  Boss* boss = Place<Boss>(stage, "BOSS_Road", {0, 0, 70});
  const GameObject* badge = stage.store.Load<GameObject>("Enemies/Effects/SH_Bubble");
  boss->badge.Set(const_cast<GameObject*>(badge), "Enemies/Effects/SH_Bubble");
  const Vector3 at = boss->transform().position();
  const int before = stage.game()->trash->childCount();
  boss->TakeDamage(1000);
  EXPECT_FALSE(boss->isAlive);
  ASSERT_EQ(stage.game()->trash->childCount(), before + 1);
  Transform* left = stage.game()->trash->GetChild(before);
  EXPECT_NEAR(Math::Distance(left->position(), at + Vector3(0, 2, 0)), 0.f, 1e-3f);
  // The last enemy's death slows time for a moment: the 4.5 s are game time.
  const float died = Time::time();
  for (int i = 0; i < 60 * 20 && boss->gameObject().activeSelf(); ++i) stage.Play(1.f / 60.f);
  EXPECT_FALSE(boss->gameObject().activeSelf());
  EXPECT_NEAR(Time::time() - died, 4.5f, 0.1f);
}

TEST(EnemyBoss, TheLastFightsTriggerExistsOnlyInItsMissionAndWakesItsEnemies) {
  EnemyStage stage;
  stage.PlacePlayer({0, 0, 0});
  EnemyUnit* guard = stage.Spawn("EN_Bandit", {0, 0, 60}, Stand);
  MissionSO mission, other;
  auto make = [&](MissionSO* needed) {
    GameObject* o = stage.world.CreateObject("LastFight");
    o->transform().SetParent(&stage.game()->map->transform(), false);
    auto* m = o->AddComponent<LastBossManager>();
    m->MSO = Ref<MissionSO>(needed);
    m->enemiesM1 = {Ref<Enemy>(guard)};
    stage.Play(1.f / 60.f);
    return m;
  };
  stage.player()->currentMission = Ref<MissionSO>(&other);
  LastBossManager* absent = make(&mission);
  EXPECT_FALSE(absent->gameObject().activeSelf());
  stage.player()->currentMission = Ref<MissionSO>(&mission);
  LastBossManager* present = make(&mission);
  EXPECT_TRUE(present->gameObject().activeSelf());
  EXPECT_FALSE(guard->target);
  present->LaunchM1();
  EXPECT_EQ(guard->target.Get(), &stage.player()->transform());
  stage.Play(0.5f);
  EXPECT_EQ(guard->enemyState, EnemyState::Chase);  // from 60 units away
}

TEST(EnemyBoss, TheThunderBossSendsFourCloudsThenRecallsThemAndStartsAgain) {
  EnemyStage stage;
  stage.PlacePlayer({0, 0, 0});
  ThunderBoss* boss = Place<ThunderBoss>(stage, "BOSS_Thunder", {0, 0, 70});
  ASSERT_TRUE(boss);
  for (int i = 0; i < 4; ++i) {
    boss->BossAttack();
    stage.Play(0.6f);  // the cloud leaves 0.5 s after the cast's animation
  }
  EXPECT_EQ(boss->cloudList.CountLive(), 4u);
  std::vector<Ref<CloudForward>> clouds;
  for (CloudForward* c : boss->cloudList.Live()) clouds.emplace_back(c);
  // A cloud rises 25 into place in 1 s, then drifts along its forward axis.
  const Vector3 start = clouds.back()->transform().position();
  stage.Play(0.6f);
  EXPECT_GT(Math::Distance(clouds.back()->transform().position(), start), 1.f);
  boss->BossAttack();  // the fifth cast: the recall
  EXPECT_EQ(boss->cloudList.CountLive(), 0u);
  stage.Play(5.2f);
  for (const Ref<CloudForward>& c : clouds) EXPECT_FALSE(c);  // back at the boss, and gone
  // A cloud gone before the count (a map load, a kill) does not count.
  for (int i = 0; i < 4; ++i) {
    boss->BossAttack();
    stage.Play(0.6f);
  }
  ASSERT_EQ(boss->cloudList.CountLive(), 4u);
  stage.world.Destroy(&boss->cloudList.Live().front()->gameObject());
  stage.Play(0.05f);
  boss->BossAttack();
  stage.Play(0.6f);
  EXPECT_EQ(boss->cloudList.CountLive(), 4u);  // a cloud again, not the recall
  // Fewer than three abilities: no cast, a warning.
  Log::Capture log;
  boss->fightBehaviour->abilities.resize(2);
  boss->BossAttack();
  EXPECT_TRUE(log.Contains("a thunder boss needs three abilities"));
}

TEST(EnemyBoss, TheBarrelLightsRunsAndHurtsThePlayerAndEachLivingEnemyOnce) {
  EnemyStage stage;
  stage.PlacePlayer({0, 0, 0});
  EnemyUnit* near = stage.Spawn("EN_Bandit", {2, 0, 3}, Stand);
  EnemyUnit* corpse = stage.Spawn("EN_Bandit", {-2, 0, 3}, Stand);
  // The fuse counts game time: the corpse's death must not slow it (a draw decides that).
  if (CamTPS* camera = OVBehaviour::cam<CamTPS>()) camera->enableSlowMotion = false;
  corpse->TakeDamage(1000);
  AiBarrelMan* barrel = Place<AiBarrelMan>(stage, "EN_BarrelMan", {0, 0, 10}, 180);
  ASSERT_TRUE(barrel);
  stage.Play(0.1f);
  EXPECT_TRUE(barrel->bombActivated);
  EXPECT_TRUE(barrel->fuse->activeSelf());
  barrel->TakeDamage(100);  // cannot be hurt
  EXPECT_TRUE(barrel->isAlive);
  near->SetInvincible(0.f, true);
  const float before = stage.PlayerHealth();
  const float nearBefore = near->health;
  stage.Play(3.7f);
  EXPECT_TRUE(barrel->isAlive);
  EXPECT_LT(Math::Distance(barrel->transform().position(), {0, 0, 0}), 3.f);  // it ran at the player
  stage.Play(0.3f);
  EXPECT_FALSE(barrel->isAlive);
  EXPECT_FALSE(barrel->gameObject().activeSelf());
  EXPECT_EQ(before - stage.PlayerHealth(),
            3.f);  // once, though the player has several colliders and a corpse lies near
  EXPECT_EQ(nearBefore - near->health, 20.f);
}

TEST(EnemyBoss, ABarrelThatExplodesFarFromThePlayerHurtsNobody) {
  EnemyStage stage;
  stage.PlacePlayer({0, 0, 0});
  AiBarrelMan* barrel = Place<AiBarrelMan>(stage, "EN_BarrelMan", {0, 0, 20}, 180);
  stage.Play(0.1f);
  ASSERT_TRUE(barrel->bombActivated);
  barrel->speed = 0;  // it stays 20 units away
  const float before = stage.PlayerHealth();
  stage.Play(4.f);
  EXPECT_FALSE(barrel->isAlive);
  EXPECT_EQ(stage.PlayerHealth(), before);
}

int LootCount(EnemyStage& stage, const std::string& name) {
  int n = 0;
  Transform* trash = stage.game()->trash.Get();
  for (int i = 0; i < trash->childCount(); ++i) n += trash->GetChild(i)->name() == name;
  return n;
}

TEST(EnemyBoss, ACrateHitTwiceInOneStepBreaksOnceAndComesBackWithACoin) {
  EnemyStage stage;
  GameObject* crates = stage.world.CreateObject("Crates");
  crates->transform().SetParent(&stage.game()->map->transform(), false);
  for (int i = 0; i < 3; ++i)
    stage.world.CreateObject("Other" + std::to_string(i))->transform().SetParent(&crates->transform());
  const GameObject* original = stage.store.Load<GameObject>("Enemies/EN_Crate");
  GameObject* copy = stage.world.Instantiate(*original, &crates->transform());
  copy->transform().SetPosition({4, 0.5f, 4});
  BreakableItem* crate = copy->GetComponent<BreakableItem>();
  crate->itemToInstantiate = AnyLoot::Copper;
  stage.Play(1.f / 60.f);
  EXPECT_EQ(crate->IDBreakBox, "3");
  const std::string key = "BreakBox" + stage.game()->currentZone + stage.game()->currentMap + "3";
  EXPECT_FALSE(stage.data()->GetDataUnlock(key));
  const int enemies = stage.game()->map->EnemiesLeft();
  Ref<BreakableItem> crateRef(crate);
  crate->TakeDamage(1);
  crate->TakeDamage(5);  // the same step: a second weapon, a blast
  EXPECT_EQ(LootCount(stage, "Copper"), 1);
  EXPECT_TRUE(stage.data()->GetDataUnlock(key));
  EXPECT_EQ(stage.game()->map->EnemiesLeft(), enemies);  // not an enemy of the map
  stage.Play(3.1f);
  EXPECT_FALSE(crateRef);
  // The next visit: the crate is back and drops a coin.
  GameObject* again = stage.world.Instantiate(*original, &crates->transform());
  again->transform().SetSiblingIndex(3);
  again->GetComponent<BreakableItem>()->itemToInstantiate = AnyLoot::Copper;
  stage.Play(1.f / 60.f);
  const AnyLoot loot = again->GetComponent<BreakableItem>()->itemToInstantiate;
  EXPECT_TRUE(loot == AnyLoot::MiniCoin || loot == AnyLoot::MediumCoin);
}

TEST(EnemyBoss, ACrateThrowsItsPiecesToARingTenUnitsAway) {
  EnemyStage stage;
  GameObject* copy =
      stage.world.Instantiate(*stage.store.Load<GameObject>("Enemies/EN_Crate"), &stage.game()->map->transform());
  copy->transform().SetPosition({4, 0.5f, 4});
  stage.Play(1.f / 60.f);
  BreakableItem* crate = copy->GetComponent<BreakableItem>();
  std::vector<Transform*> pieces;
  for (int i = 0; i < crate->boxPieces->childCount(); ++i) pieces.push_back(crate->boxPieces->GetChild(i));
  ASSERT_EQ(pieces.size(), 6u);
  crate->TakeDamage(1);
  stage.Play(0.78f);  // landed, shrinking
  for (size_t k = 0; k < pieces.size(); ++k) {
    const float a = 2.f * Math::Pi * static_cast<float>(k) / 6.f;
    const Vector3 expected = Vector3(4, 0.5f, 4) + Vector3(10.f * std::cos(a), 0.f, 10.f * std::sin(a));
    EXPECT_NEAR(Math::Distance(pieces[k]->position() * Vector3(1, 0, 1), expected * Vector3(1, 0, 1)), 0.f, 0.3f) << k;
  }
}

TEST(EnemyBoss, APackWakesAtItsDistanceAndStaysAwake) {
  EnemyStage stage;
  stage.PlacePlayer({0, 0, 0});
  GameObject* packObject = stage.world.CreateObject("Pack");
  packObject->transform().SetParent(&stage.game()->map->transform(), false);
  packObject->transform().SetPosition({0, 0, 600});
  GameObject* group = stage.world.CreateObject("Group");
  group->transform().SetParent(&packObject->transform(), false);
  group->SetActive(false);
  packObject->AddComponent<EnemyActivationPack>();
  stage.Play(0.5f);
  EXPECT_FALSE(group->activeSelf());
  packObject->transform().SetPosition({0, 0, 550});
  stage.Play(0.05f);
  EXPECT_TRUE(group->activeSelf());
  packObject->transform().SetPosition({0, 0, 900});
  stage.Play(0.5f);
  EXPECT_TRUE(group->activeSelf());
}

TEST(EnemyBoss, TheInvincibleDummyRefillsAfterItsLastHitAndTheKillableOneFallsAndCountsAsDead) {
  EnemyStage stage;
  stage.PlacePlayer({0, 0, 0});
  PuppetTraining* tough = Place<PuppetTraining>(stage, "EN_DummyInvincible", {3, 0, 6});
  PuppetTraining* weak = Place<PuppetTraining>(stage, "EN_DummyKillable", {-3, 0, 6});
  ASSERT_TRUE(tough && weak);
  tough->TakeDamage(15);  // 10 health: to -5
  EXPECT_EQ(tough->health, -5.f);
  EXPECT_TRUE(tough->isAlive);
  stage.Play(2.f);
  tough->TakeDamage(1);  // the timer starts again
  EXPECT_EQ(tough->health, -6.f);
  stage.Play(2.9f);
  EXPECT_EQ(tough->health, -6.f);
  stage.Play(0.2f);
  EXPECT_EQ(tough->health, 10.f);
  Map* map = stage.game()->map.Get();
  const int left = map->EnemiesLeft();
  weak->SetThundered(2.f);  // nothing
  EXPECT_FALSE(weak->stun);
  weak->TakeDamage(25);
  EXPECT_FALSE(weak->isAlive);
  EXPECT_EQ(map->EnemiesLeft(), left - 1);
  stage.Play(0.5f);
  EXPECT_NEAR(weak->transform().localEulerAngles().x, 90.f, 1.f);
  EXPECT_FALSE(weak->healthBar->gameObject().activeInHierarchy());
}

TEST(EnemyBoss, ARetryInTheMiddleOfTheThunderFightLeavesNothingBehind) {
  EnemyStage stage;
  stage.game()->LoadMap("Clouds", 1, 0);
  stage.Play(1.5f);
  // Every object by name, but the sound sources the sound service makes on first use of a category.
  std::map<std::string, int> names;
  std::function<void(Transform*, int)> walk = [&](Transform* t, int sign) {
    if (t->name().rfind("AudioSourceEffects-", 0) != 0) names[t->name()] += sign;
    for (int i = 0; i < t->childCount(); ++i) walk(t->GetChild(i), sign);
  };
  for (Transform* r : stage.world.roots()) walk(r, 1);
  Map* map = stage.game()->map.Get();
  ThunderBoss* boss = map->gameObject().GetComponentInChildren<ThunderBoss>(true);
  ASSERT_TRUE(boss);
  stage.PlacePlayer(boss->transform().position() + Vector3(0, 0, -12));
  // Clouds, summoned minions, a pending volley, a shield and a levitation under way.
  for (int i = 0; i < 3; ++i) {
    boss->BossAttack();
    stage.Play(0.6f);
  }
  ASSERT_GE(boss->cloudList.CountLive(), 1u);
  auto* summon = stage.store.Load<AiAbilitySO>("Enemies/Abilities/AB_SummonPair");
  auto* storm = stage.store.Load<AiAbilitySO>("Enemies/Abilities/AB_IslandsStorm");
  auto* shield = stage.store.Load<AiAbilitySO>("Enemies/Abilities/AB_RoadShield");
  auto* levitate = stage.store.Load<AiAbilitySO>("Enemies/Abilities/AB_ForestLevitate");
  ASSERT_TRUE(summon && storm && shield && levitate);
  boss->fightBehaviour->CastAbility(storm);
  boss->fightBehaviour->CastAbility(shield);
  boss->fightBehaviour->CastAbility(levitate);
  EnemyUnit* summoner = Place<EnemyUnit>(stage, "EN_Summoner", boss->transform().position() + Vector3(6, 0, 0));
  ASSERT_TRUE(summoner);
  summon->UseAbility(summoner->transform());
  stage.Play(0.6f);
  ASSERT_GE(map->EnemiesLeft(), 4);           // the boss, the summoner and its two minions
  summon->UseAbility(summoner->transform());  // one more pair pending
  stage.Play(0.1f);
  Log::Capture log;
  stage.game()->ReloadMap();
  stage.Play(8.f);  // every pending volley, sweep, end and landing comes due
  EXPECT_EQ(log.CountLevel(Log::Level::Error), 0);
  EXPECT_EQ(log.CountLevel(Log::Level::Warning), 0);
  // The map's own objects again: no cloud, minion, shot, bubble or effect is left.
  for (Transform* r : stage.world.roots()) walk(r, -1);
  for (auto& [n, c] : names) EXPECT_EQ(c, 0) << n;
}

}  // namespace
}  // namespace fs
