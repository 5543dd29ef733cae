// The four-step combo and the damage window on the player of the game's content: the order of the
// steps, the 1 s window between presses, which strike stuns, the weapon placement per carry, and
// a full katana fight with a bandit.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/CombatStage.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Log.h"

namespace fs {
namespace {

// Drives the weapon manager on a fresh stage in each test, mostly by direct calls and in the last
// fight through the battle manager. A press goes to ComboHandler, which records the step in
// comboList; WeaponDamage then opens the damage window on the current weapon instances and
// StopWeaponDamage closes it. SwitchWeapon replaces those instances, but the old ones are freed
// only when the world next steps, so tests that count objects play a frame first. The last tests
// follow the equipped weapon through the stored data.
TEST(Combo, PressesWithinASecondPlayBothOpenersThenTwoThenTheFinisher) {
  CombatStage stage;
  WeaponManager* w = stage.weapons();
  ASSERT_TRUE(w);
  // The second round shows that the finisher leaves nothing behind that would disturb the next
  // combo.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    w->ComboHandler();
    ASSERT_EQ(w->comboList.size(), 1u);
    int opener = w->comboList[0];
    EXPECT_TRUE(opener == 0 || opener == 1);
    // Two waits of 0.9 s put the third press 1.8 s after the first, so the combo survives only if
    // every press restarts the one-second window.
    stage.Play(0.9f);
    w->ComboHandler();
    // Either opener may come first; 1 - opener is the other one, so 0 is followed by 1 and 1 by 0.
    EXPECT_EQ(w->comboList, (std::vector<int>{opener, 1 - opener}));
    stage.Play(0.9f);
    w->ComboHandler();
    EXPECT_EQ(w->comboList, (std::vector<int>{opener, 1 - opener, 2}));
    stage.Play(0.5f);
    w->ComboHandler();  // the finisher ends the combo
    EXPECT_TRUE(w->comboList.empty());
    EXPECT_FALSE(w->_comboLaunch);
    stage.Play(0.5f);
  }
}

TEST(Combo, APressMoreThanASecondLaterStartsOver) {
  CombatStage stage;
  WeaponManager* w = stage.weapons();
  w->ComboHandler();
  // No time passes between the two presses, and both still count as steps.
  w->ComboHandler();
  ASSERT_EQ(w->comboList.size(), 2u);
  stage.Play(1.1f);
  EXPECT_TRUE(w->comboList.empty());
  EXPECT_FALSE(w->_comboLaunch);
  // Running out of time must also give movement back, or the player would stay rooted after an
  // unfinished combo.
  EXPECT_TRUE(stage.player()->controller->canMove);
  w->ComboHandler();
  EXPECT_EQ(w->comboList.size(), 1u);
}

TEST(Combo, OnlyTheThirdStrikeStuns) {
  CombatStage stage;
  WeaponManager* w = stage.weapons();
  w->SwitchWeapon("Claws");  // four instances: every one of them follows the window
  ASSERT_EQ(w->currentWeapons.size(), 4u);
  // Indexed by press: the two openers, the third strike, then the finisher. By the fourth
  // WeaponDamage the finisher has already emptied comboList, and the strike must not stun.
  const bool stuns[] = {false, false, true, false};
  for (int step = 0; step < 4; ++step) {
    SCOPED_TRACE(step);
    // Nothing is played in this loop, so the one-second window cannot run out between the steps.
    w->ComboHandler();
    w->WeaponDamage();
    EXPECT_FALSE(stage.player()->controller->canMove);
    for (auto& r : w->currentWeapons) {
      EXPECT_TRUE(r->isDamaging);
      EXPECT_TRUE(r->coll->enabled());
      EXPECT_EQ(r->stunnable, stuns[step]);
    }
    w->StopWeaponDamage();
    EXPECT_TRUE(stage.player()->controller->canMove);
    for (auto& r : w->currentWeapons) {
      EXPECT_FALSE(r->isDamaging);
      EXPECT_FALSE(r->coll->enabled());
    }
  }
}

TEST(Combo, EachCarryPlacesItsInstancesOnItsAnchors) {
  struct Row {
    const char* weapon;
    std::vector<std::string> anchors;  // the parent of each instance, in order
  };
  const Row rows[] = {{"Fist", {"HandL", "HandR"}},
                      {"Katana", {"HandR"}},
                      {"Claws", {"HandL", "HandR", "FootL", "FootR"}},
                      {"Bo", {"HandR"}},
                      {"Nunchaku", {"HandL", "HandR"}}};  // not in the catalogue: bare hands
  CombatStage stage;
  WeaponManager* w = stage.weapons();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.weapon);
    Log::Capture log;
    w->SwitchWeapon(row.weapon);
    stage.Play(1.f / 60.f);  // the previous instances are freed
    std::vector<std::string> anchors;
    // The weapon component sits two levels below its anchor, so the grandparent's name tells which
    // hand or foot holds it.
    for (auto& r : w->currentWeapons) anchors.push_back(r->transform().parent()->parent()->gameObject().name());
    EXPECT_EQ(anchors, row.anchors);
    int held = 0;
    for (Transform* a : {w->leftHand.Get(), w->rightHand.Get(), w->leftFeet.Get(), w->rightFeet.Get()})
      held += a->childCount();
    // Counts the children of all four anchors together, which catches leftovers: going from Claws
    // to Bo must drop the total from 4 to 1.
    EXPECT_EQ(held, static_cast<int>(row.anchors.size()));
    // The capture is new for each row, so a message from one weapon cannot count for another. The
    // std::string makes this a comparison of text, not of pointers.
    EXPECT_EQ(log.Contains("bare hands for this run"), row.weapon == std::string("Nunchaku"));
  }
}

// The fields run position x, y, z, rotation x, y, z, scale, collider height, effect index. In
// "0,1,0,0,90,0,1.25,2.5,3,99" the seventh gives scale 1.25, the eighth height 2.5 and the ninth
// effect 3. Too few fields still give a result holding zeros, while a malformed field gives no
// result at all.
TEST(Combo, StrikeEffectTextsReadDotDecimalsAndRefuseBadFields) {
  struct Row {
    const char* text;
    bool ok;
    Vector3 pos, rot;
    float scale, height;
    int fx;
  };
  const Row rows[] = {
      {"", true, {0, 0, 0}, {0, 0, 0}, 0, 0, 0},
      {"1,2", true, {0, 0, 0}, {0, 0, 0}, 0, 0, 0},  // fewer than 3 fields: nothing read
      {"1.5,2,-3", true, {1.5f, 2, -3}, {0, 0, 0}, 0, 0, 0},
      {"1,2,3,4,5", true, {1, 2, 3}, {0, 0, 0}, 0, 0, 0},  // 4 and 5 fields: the position only
      {"1,2,3,10,20,30", true, {1, 2, 3}, {10, 20, 30}, 0, 0, 0},
      {"0,1,0,0,90,0,1.25,2.5,3,99", true, {0, 1, 0}, {0, 90, 0}, 1.25f, 2.5f, 3},  // the tenth is ignored
      {"1,2,x", false, {}, {}, 0, 0, 0},
      {"1,,3", false, {}, {}, 0, 0, 0},
      {"1,2,3,0,0,0,1,0,1.5", false, {}, {}, 0, 0, 0},  // the effect index is a whole number
      {"1,2,3,0,0,0,1,0,", false, {}, {}, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    std::optional<FxParameters> p = WeaponManager::OffsetParseParameters(row.text);
    ASSERT_EQ(p.has_value(), row.ok);
    if (!p) continue;
    EXPECT_EQ(p->offsetPos, row.pos);
    EXPECT_EQ(p->offsetRot, row.rot);
    EXPECT_EQ(p->scale, Vector3(row.scale));
    EXPECT_FLOAT_EQ(p->heightCollider, row.height);
    EXPECT_EQ(p->fxToSpawn, row.fx);
  }
}

TEST(Combo, ABadStrikeEffectIsLeftOutAndTheStrikeGoesOn) {
  CombatStage stage;
  WeaponManager* w = stage.weapons();
  w->SwitchWeapon("Katana");
  stage.Play(1.f / 60.f);
  Transform* trash = stage.game()->trash.Get();
  // The baseline is taken after the weapon switch has settled, so only effects from HitFX can
  // change the count.
  int before = trash->childCount();
  Log::Capture log;
  w->HitFX("0,1,1,0,0,0,1,2.5,1");
  EXPECT_EQ(trash->childCount(), before + 1);  // detached where the strike happened
  EXPECT_FLOAT_EQ(w->currentWeapons[0]->coll->height(), 2.5f);
  // The first two texts parse but name effects 4 and -1, which the weapon does not have; the third
  // fails in the parser. Each costs one warning and spawns nothing.
  for (const char* bad : {"0,1,1,0,0,0,1,0,4", "0,1,1,0,0,0,1,0,-1", "0,1,a"}) {
    SCOPED_TRACE(bad);
    w->HitFX(bad);
    EXPECT_EQ(trash->childCount(), before + 1);
  }
  EXPECT_EQ(log.CountLevel(Log::Level::Warning), 3);
  // An empty text parses as height 0, which stands for the authored height and not for a flat
  // collider.
  w->HitFX("");  // back to the weapon's own reach
  EXPECT_FLOAT_EQ(w->currentWeapons[0]->coll->height(), w->currentWeapons[0]->baseHeightCapsule);
}

TEST(Combo, TheJumpTalentBuildsUpOnTheSpike) {
  // Each row is the sum of the steps up to its talent level: level 3 keeps the damage 4 gained at
  // level 1 and widens the radius from 2 to 6, and level 5 then doubles the damage to 8. Level 2
  // changes nothing, and 14 stays at the values of 10.
  struct Row {
    int talent;
    float damage, radius;
    bool explode;
  };
  // The spike's authored values: damage 2, radius 2.
  const Row rows[] = {{-1, 2, 2, false}, {0, 2, 2, false}, {1, 4, 2, false},   {2, 4, 2, false},   {3, 4, 6, false},
                      {5, 8, 6, false},  {7, 8, 8, false}, {9, 40, 12, false}, {10, 40, 12, true}, {14, 40, 12, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.talent);
    CombatStage stage;
    // The talent is stored before the copy is made, since the copy takes its values from it while
    // starting up in the frame played below.
    stage.data()->SetInt("JumpTalent", row.talent);
    Weapon* spike = nullptr;
    for (Weapon* w : stage.player()->gameObject().GetComponentsInChildren<Weapon>(true))
      if (w->weapon == Weapon::kSpike) spike = w;
    ASSERT_TRUE(spike);
    // A fresh spike, as after a restart.
    GameObject* copy = stage.world.Instantiate(spike->gameObject(), &stage.player()->transform());
    stage.Play(1.f / 60.f);
    Weapon* fresh = copy->GetComponent<Weapon>();
    EXPECT_FLOAT_EQ(fresh->damages, row.damage);
    EXPECT_FLOAT_EQ(fresh->coll->radius(), row.radius);
    EXPECT_EQ(fresh->_canExplode, row.explode);
    EXPECT_TRUE(fresh->isDamaging);
  }
}

// The katana at level 0 on a bandit of the first road (health 16), pressed as a player does: every
// hit takes 2.5, only third strikes knock it back, and the seventh hit kills it.
TEST(Combo, AKatanaComboOnABanditDealsItsDamageStunsOnTheThirdAndKillsOnTheSeventhHit) {
  CombatStage stage;
  stage.data()->SetEquipedWeapon("Katana");
  stage.weapons()->SwitchWeapon("Katana");
  stage.Play(0.2f);
  // These two preconditions fix the hit count: six hits take 15 of 16 health and leave 1, and the
  // seventh brings the total to 17.5.
  ASSERT_FLOAT_EQ(stage.weapons()->currentWeapons[0]->damages, 2.5f);
  EnemyUnit* bandit = stage.StillBandit(stage.Ahead(1.8f));
  ASSERT_FLOAT_EQ(bandit->health, 16.f);
  std::vector<float> hits;
  int knockBacks = 0, knockBacksOffTheThird = 0;
  // The limit of 40 presses ends the test with a failure instead of an endless loop if the bandit
  // never dies.
  for (int press = 0; press < 40 && bandit->isAlive; ++press) {
    // Back in front of the player for every press.
    bandit->transform().SetPosition(stage.Ahead(1.8f));
    // Clears the speed left from a knock-back, which would carry the bandit out of reach again.
    bandit->rb->SetVelocity({0, 0, 0});
    stage.Play(1.f / 60.f);
    stage.battle()->Attack();
    // Read right after the press, because the list may change while the strike plays out.
    bool third = stage.weapons()->comboList.size() == 3;
    bool wasActive = bandit->isActivated;
    for (int f = 0; f < 27 && bandit->isAlive; ++f) {  // 0.45 s: the strike plays out, the combo goes on
      float before = bandit->health;
      stage.Play(1.f / 60.f);
      // Health is sampled every frame, so each entry is one frame's loss; two hits landing
      // together would show as 5 and fail the check below.
      if (bandit->health < before) hits.push_back(before - bandit->health);
      // A knock-back shows as isActivated dropping while the bandit lives; the isAlive test keeps
      // the death from counting as one. Clearing wasActive counts it once per press.
      if (wasActive && bandit->isAlive && !bandit->isActivated) {
        ++knockBacks;
        if (!third) ++knockBacksOffTheThird;
        wasActive = false;
      }
    }
  }
  EXPECT_FALSE(bandit->isAlive);
  ASSERT_EQ(hits.size(), 7u);
  for (float h : hits) EXPECT_FLOAT_EQ(h, 2.5f);
  EXPECT_GE(knockBacks, 1);
  EXPECT_EQ(knockBacksOffTheThird, 0);
}

TEST(Weapons, ARememberedWeaponIsInTheHandsAfterAMapLoadAndAnUnknownOneIsRefused) {
  CombatStage stage;
  EXPECT_EQ(WeaponManager::CatalogueWeapons(), (std::vector<std::string>{"Fist", "Katana", "Claws", "Bo"}));
  std::string refused = WeaponManager::RememberWeapon("Nunchaku");
  EXPECT_EQ(refused, "the game has no weapon \"Nunchaku\" (it has: Fist, Katana, Claws, Bo)");
  // A refusal leaves the stored weapon untouched; success is reported by an empty string.
  EXPECT_EQ(stage.data()->GetEquipedWeapon(), "Fist");
  EXPECT_EQ(WeaponManager::RememberWeapon("Bo"), "");
  EXPECT_EQ(stage.data()->GetEquipedWeapon(), "Bo");
  stage.game()->ResetPlayerAndClear();  // what every map load does
  stage.Play(1.f / 60.f);
  ASSERT_TRUE(stage.weapons()->weaponInfo);
  EXPECT_EQ(stage.weapons()->weaponInfo->weapon, "Bo");
  EXPECT_EQ(stage.weapons()->currentWeapons.size(), 1u);
}

TEST(Weapons, TheDesktopKeyEquipsTheNextWeaponInTurn) {
  CombatStage stage;
  Input& input = stage.world.GetModule<Input>();
  std::vector<std::string> seen;
  for (int i = 0; i < 5; ++i) {
    input.KeyDown(WeaponManager::kNextWeaponKey);
    stage.Play(1.f / 60.f);
    // The key is released and a frame played before the next round, so that each round is a new
    // press and not one long hold.
    input.KeyUp(WeaponManager::kNextWeaponKey);
    stage.Play(1.f / 60.f);
    seen.push_back(stage.weapons()->weaponInfo->weapon);
  }
  // Starting from Fist, four presses go round the catalogue and the fifth shows that it wraps. The
  // choice is stored as well as held.
  EXPECT_EQ(seen, (std::vector<std::string>{"Katana", "Claws", "Bo", "Fist", "Katana"}));
  EXPECT_EQ(stage.data()->GetEquipedWeapon(), "Katana");
}

}  // namespace
}  // namespace fs
