// How the spells look from the game camera at 540x960: each element's level-5 cast among three
// bandits, and the spell maker's screen. With FS_SPELLS_LOOK set to a folder, the frames are also
// written there as PNGs for a look. Skips, saying why, where no GL context can be made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/BattleManager.h"
#include "elements/MenuUpgradeSpell.h"
#include "elements/SpellStage.h"
#include "player/CamTPS.h"
#include "progression/CollectableManager.h"
#include "progression/MoneyManager.h"
#include "support/LookFrame.h"

namespace fs {
namespace {

TEST(SpellsLook, EachElementAtLevelFiveAmongBandits) {
  Look look("FS_SPELLS_LOOK");
  if (!look.skip.empty()) GTEST_SKIP() << look.skip;
  ASSERT_TRUE(look.gl.rendererError().empty()) << look.gl.rendererError();
  struct Case {
    const char* element;
    const char* key;
    const char* signs;
    float seconds;  // after the release, when the picture is taken
  } cases[] = {
      {"Fire", "FireballUpgradeLevel", "123", 0.35f},   {"Wind", "WindSpellUpgradeLevel", "321", 2.3f},
      {"Water", "WaterSpellUpgradeLevel", "231", 0.2f}, {"Thunder", "ThunderSpellUpgradeLevel", "213", 0.45f},
      {"Frost", "FrostSpellUpgradeLevel", "132", 0.4f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    SpellStage s;
    if (CamTPS* camera = OVBehaviour::cam<CamTPS>()) camera->enableSlowMotion = false;
    s.ClearRoad();
    s.Unlock(c.element);
    s.SetLevel(c.key, 5);
    s.PlacePlayer({0.f, 0.f, 15.f});
    for (const Vector3& at : {Vector3{0.f, 0.f, 32.f}, Vector3{6.f, 0.f, 36.f}, Vector3{-6.f, 0.f, 38.f}})
      s.Pin(*s.Dummy(at, 5000.f));
    s.Play(1.f);
    LookFrame before = look.Shoot(s, std::string("spell-") + c.element + "-before");
    s.Signs(c.signs);
    if (std::string(c.element) == "Wind")
      s.player()->battleManager->Attack();
    else
      s.spells()->ThrowSpell();
    s.Play(c.seconds);
    LookFrame cast = look.Shoot(s, std::string("spell-") + c.element + "-5");
    EXPECT_GT(cast.Differences(before), 3000) << "the cast shows";
  }
}

TEST(SpellsLook, TheSpellMakersScreen) {
  Look look("FS_SPELLS_LOOK");
  if (!look.skip.empty()) GTEST_SKIP() << look.skip;
  SpellStage s;
  for (const char* e : {"Wind", "Water", "Thunder"}) s.Unlock(e);
  s.SetLevel("FireballUpgradeLevel", 2);
  s.SetLevel("WindSpellUpgradeLevel", 5);
  s.SetLevel("ThunderSpellUpgradeLevel", 1);
  MoneyManager::Instance->AddCoins(650, false);
  MoneyManager::Instance->AddGems(12, false);
  CollectableManager::Instance->SaveItem(CollectableItems::Copper, 5, false);
  CollectableManager::Instance->SaveItem(CollectableItems::Mushroom, 1, false);
  s.Play(1.5f);
  LookFrame hud = look.Shoot(s, "spell-maker-closed");
  MenuUpgradeSpell::Instance->Show();
  s.Play(0.2f);
  look.Shoot(s, "spell-maker");  // the first frame of the screen's new glyphs and panels
  s.Play(1.f / 60.f);
  LookFrame screen = look.Shoot(s, "spell-maker");
  EXPECT_GT(screen.Differences(hud), 40000) << "the screen covers the game";
}

}  // namespace
}  // namespace fs
