// How enemies look from the game camera at 540x960: a hit turns a bandit red for a moment, a dying
// one is eaten away and then gone, and bars float over the enemies. With FS_ENEMY_LOOK set to a
// folder, the frames are also written there as PNGs (pack, hit flash, dissolve, health bars) for a
// look. Skips, saying why, where no GL context can be made.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/AiAbilitySO.h"
#include "enemies/AiBarrelMan.h"
#include "enemies/Boss.h"
#include "enemies/EnemyStage.h"
#include "enemies/EnemyUnit.h"
#include "enemies/FightBehaviour.h"
#include "enemies/RoamBehaviour.h"
#include "enemies/ThunderBoss.h"
#include "player/CamTPS.h"
#include "support/LookFrame.h"

namespace fs {
namespace {

// Pixels that are plainly red (the flash colour) in the middle of the screen, below the HUD's bars.
int RedPixels(const LookFrame& f) {
  return f.CountIn(0, f.height / 3, f.width, f.height * 2 / 3,
                   [](int r, int g, int b) { return r > 170 && g < 90 && b < 90; });
}

// The player a few steps in front of the first road's pack, facing it; the pack has not noticed it.
void FacePack(EnemyStage& stage, float z) {
  if (CamTPS* camera = OVBehaviour::cam<CamTPS>()) camera->enableSlowMotion = false;
  stage.PlacePlayer({0, 0, z});
  stage.Play(1.f);
}

TEST(EnemyLook, APackAHitFlashADissolveAndBars) {
  Look look("FS_ENEMY_LOOK");
  if (!look.skip.empty()) GTEST_SKIP() << look.skip;
  ASSERT_TRUE(look.gl.rendererError().empty()) << look.gl.rendererError();
  EnemyStage stage;
  FacePack(stage, 48.5f);
  look.Shoot(stage, "enemies-pack");

  // Close up: one bandit stands in front of the player, on the road's ground away from the pack.
  EnemyUnit* bandit = stage.Spawn("EN_Bandit", {18.8f, 0, 18.6f}, Stand, 180);
  Ref<EnemyUnit> kept(bandit);
  stage.PlacePlayer({18, 0, 16});
  stage.Play(0.5f);
  stage.player()->invincible = true;
  LookFrame intact = look.Shoot(stage, "enemies-intact");
  // A plain hit through the intake (a weapon's strike would also draw its trail over the body).
  bandit->TakeDamage(4);
  bandit->FeedBackDamage(stage.player()->transform().forward(), false);
  stage.Play(0.07f);
  LookFrame flash = look.Shoot(stage, "enemies-hit-flash");
  EXPECT_GT(RedPixels(flash), RedPixels(intact) + 1000);
  stage.Play(0.6f);
  // Still there: a fall into the water would have loaded the map again and taken the bandit with it.
  ASSERT_TRUE(kept);
  EXPECT_LT(bandit->health, bandit->_baseHealth);

  // Killed: 1.5 s later the body starts to dissolve; 4.5 s after death it is gone.
  bandit->TakeDamage(100);
  stage.Play(1.5f + 1.2f);
  LookFrame dissolving = look.Shoot(stage, "enemies-dissolve");
  stage.Play(2.f);
  LookFrame gone = look.Shoot(stage, "enemies-gone");
  EXPECT_GT(dissolving.Differences(gone, 40, 2), 500);
  EXPECT_GT(intact.Differences(gone, 40, 2), dissolving.Differences(gone, 40, 2));
}

TEST(EnemyLook, BarsOverTheArenaCrowd) {
  Look look("FS_ENEMY_LOOK");
  if (!look.skip.empty()) GTEST_SKIP() << look.skip;
  EnemyStage stage;
  stage.game()->LoadMap("Arena", 0, 0);
  stage.Play(1.2f);
  stage.player()->invincible = true;
  // Hit in turn: each bar shows a different share.
  int i = 0;
  for (Enemy* e : stage.game()->map->Enemies<Enemy>()) e->TakeDamage(float(i++ % 4) * 3.f);
  stage.Play(0.5f);
  LookFrame crowd = look.Shoot(stage, "enemies-health-bars");
  EXPECT_GT(RedPixels(crowd), 500);  // the bars' red fills
}

// The player on the first road at z 40, unhurt by what is fired at it; the camera without slow motion.
void OnTheRoadUnhurt(EnemyStage& stage) {
  if (CamTPS* camera = OVBehaviour::cam<CamTPS>()) camera->enableSlowMotion = false;
  stage.player()->invincible = true;
  stage.PlacePlayer({0, 0, 40});
}

// The player `distance` units in front of `target`, facing it.
void FaceFrom(EnemyStage& stage, const Transform& target, float distance) {
  const Vector3 at = target.position();
  const Vector3 from = at - target.forward() * -distance;
  Vector3 to = at - from;
  to.y = 0.f;
  stage.PlacePlayer(from, std::atan2(to.x, to.z) * Math::Rad2Deg);
}

TEST(EnemyLook, TheMagesFanAndTheArenaUnderFire) {
  Look look("FS_ENEMY_LOOK");
  if (!look.skip.empty()) GTEST_SKIP() << look.skip;
  EnemyStage stage;
  OnTheRoadUnhurt(stage);
  EnemyUnit* mage = stage.Spawn("EN_Mage", {0, 0, 52}, Stand, 180);
  stage.Play(0.3f);
  mage->fightBehaviour->CastAbility(mage->fightBehaviour->abilities[0].Get());
  stage.Play(0.95f);
  LookFrame fan = look.Shoot(stage, "enemies-mage-fan");

  stage.game()->LoadMap("Arena", 0, 0);
  stage.Play(1.2f);
  // The bandits make way for ten archers and ten mages in a ring around the player.
  for (Enemy* e : stage.game()->map->Enemies<Enemy>()) stage.world.Destroy(&e->gameObject());
  stage.Play(0.05f);
  const Vector3 centre = stage.playerPosition();
  for (int k = 0; k < 20; ++k) {
    const float a = 2.f * Math::Pi * float(k) / 20.f;
    const Vector3 at = centre + Vector3(13.f * std::sin(a), 0.f, 13.f * std::cos(a));
    stage.Spawn(k % 2 ? "EN_Mage" : "EN_Archer", at, Stand, a * Math::Rad2Deg + 180.f);
  }
  stage.Play(3.4f);
  LookFrame arena = look.Shoot(stage, "enemies-arena-projectiles");
  EXPECT_GT(fan.Differences(arena, 40, 2), 1000);
}

struct BossShot {
  const char* zone;
  int map;
  int ability;  // the one shown
  const char* name;
  float attackAt;  // seconds from the cast to the picture of the attack
};

TEST(EnemyLook, EachBossWindsUpAndAttacks) {
  Look look("FS_ENEMY_LOOK");
  if (!look.skip.empty()) GTEST_SKIP() << look.skip;
  const BossShot shots[] = {{"ImperialRoad", 2, 1, "road", 1.1f},
                            {"Forest", 1, 2, "forest", 2.0f},
                            {"Islands", 1, 0, "islands", 1.6f},
                            {"Clouds", 1, 0, "thunder", 1.4f},
                            {"IceLands", 0, 0, "ice", 1.3f}};
  EnemyStage stage;
  if (CamTPS* camera = OVBehaviour::cam<CamTPS>()) camera->enableSlowMotion = false;
  for (const BossShot& s : shots) {
    SCOPED_TRACE(s.name);
    stage.game()->LoadMap(s.zone, s.map, 0);
    stage.Play(1.5f);
    stage.player()->invincible = true;
    Boss* boss = stage.game()->map->gameObject().GetComponentInChildren<Boss>(true);
    ASSERT_TRUE(boss);
    boss->forceAbility = true;
    boss->abilityToTest = s.ability;
    boss->cdAttack = 0.6f;
    FaceFrom(stage, boss->transform(), 16.f);
    stage.Play(0.3f);
    if (auto* thunder = dynamic_cast<ThunderBoss*>(boss)) {
      boss->cdAttack = 100.f;
      for (int i = 0; i < 3; ++i) {
        thunder->BossAttack();
        stage.Play(2.f);
      }
      boss->cdAttack = 0.3f;
    }
    ASSERT_TRUE(boss->target);
    stage.Play(boss->cdAttack + 0.35f);  // the meter full, the swing under way
    look.Shoot(stage, (std::string("enemies-boss-") + s.name + "-windup").c_str());
    stage.Play(s.attackAt - 0.35f);
    look.Shoot(stage, (std::string("enemies-boss-") + s.name + "-attack").c_str());
  }
}

TEST(EnemyLook, TheBarrelBlast) {
  Look look("FS_ENEMY_LOOK");
  if (!look.skip.empty()) GTEST_SKIP() << look.skip;
  EnemyStage stage;
  OnTheRoadUnhurt(stage);
  const GameObject* original = stage.store.Load<GameObject>("Enemies/EN_BarrelMan");
  GameObject* copy = stage.world.Instantiate(*original, &stage.game()->map->transform());
  copy->transform().SetPositionAndRotation({2, 0, 52}, Math::Euler(0.f, 180.f, 0.f));
  stage.Play(0.4f);
  copy->GetComponent<AiBarrelMan>()->speed = 0.f;  // it stops short, for the picture
  stage.Play(1.6f);
  look.Shoot(stage, "enemies-barrel-lit");
  stage.Play(2.03f);
  look.Shoot(stage, "enemies-barrel-explosion");
}

}  // namespace
}  // namespace fs
