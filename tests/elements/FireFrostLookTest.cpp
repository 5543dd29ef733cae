// How fire and frost look from the game camera at 540x960: the cast of every stored level (0 to 5)
// among three bandits, and the HUD with each element charged (the aura and the dressed attack
// button). With FS_SPELLS_LOOK set to a folder, the frames are also written there as PNGs for a look
// (spell-fire-L, spell-frost-L, hud-<element>). Skips, saying why, where no GL context can be made.
#include <gtest/gtest.h>

#include <string>

#include "elements/ElementType.h"
#include "elements/SpellStage.h"
#include "player/CamTPS.h"
#include "support/LookFrame.h"

namespace fs {
namespace {

TEST(FireFrostLook, EveryLevelOfFireAndFrostCastsAmongBandits) {
  Look look("FS_SPELLS_LOOK");
  if (!look.skip.empty()) GTEST_SKIP() << look.skip;
  ASSERT_TRUE(look.gl.rendererError().empty()) << look.gl.rendererError();
  struct Case {
    const char* element;
    const char* name;
    const char* key;
    const char* signs;
    float seconds;  // after the release, when the picture is taken
  };
  for (const Case& c : {Case{"Fire", "fire", "FireballUpgradeLevel", "123", 0.35f},
                        Case{"Frost", "frost", "FrostSpellUpgradeLevel", "132", 0.4f}})
    for (int level = 0; level <= 5; ++level) {
      SCOPED_TRACE(std::string(c.element) + " " + std::to_string(level));
      SpellStage s;
      if (CamTPS* camera = OVBehaviour::cam<CamTPS>()) camera->enableSlowMotion = false;
      s.ClearRoad();
      s.Unlock(c.element);
      s.SetLevel(c.key, level);
      s.PlacePlayer({0.f, 0.f, 15.f});
      for (const Vector3& at : {Vector3{0.f, 0.f, 32.f}, Vector3{6.f, 0.f, 36.f}, Vector3{-6.f, 0.f, 38.f}})
        s.Pin(*s.Dummy(at, 5000.f));
      s.Play(1.f);
      LookFrame before = look.Shoot(s, "spell-" + std::string(c.name) + "-before");
      s.Signs(c.signs);
      s.spells()->ThrowSpell();
      s.Play(c.seconds);
      LookFrame cast = look.Shoot(s, "spell-" + std::string(c.name) + "-" + std::to_string(level));
      EXPECT_GT(cast.Differences(before), 3000) << "the cast shows";
    }
}

TEST(FireFrostLook, TheHudShowsEachChargedElement) {
  Look look("FS_SPELLS_LOOK");
  if (!look.skip.empty()) GTEST_SKIP() << look.skip;
  SpellStage s;
  if (CamTPS* camera = OVBehaviour::cam<CamTPS>()) camera->enableSlowMotion = false;
  s.ClearRoad();
  struct Case {
    const char* element;
    const char* name;
    const char* signs;
  };
  const Case cases[] = {{"Fire", "fire", "123"},
                        {"Wind", "wind", "321"},
                        {"Water", "water", "231"},
                        {"Thunder", "thunder", "213"},
                        {"Frost", "frost", "132"}};
  for (const Case& c : cases) s.Unlock(c.element);
  s.Play(1.f);
  // Each picture twice: the first frame of new panels and glyphs on the window is not complete.
  auto shoot = [&](const std::string& name) {
    look.Shoot(s, name);
    s.Play(1.f / 60.f);
    return look.Shoot(s, name);
  };
  LookFrame plain = shoot("hud-none");
  LookFrame last = plain;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.element);
    s.Signs(c.signs);  // a new charge replaces the one before
    s.Play(0.6f);
    EXPECT_EQ(s.elements()->currentElementType, FindElementByName(c.element)->type);
    LookFrame charged = shoot("hud-" + std::string(c.name));
    EXPECT_GT(charged.Differences(plain), 500) << "the aura and the attack button change";
    EXPECT_GT(charged.Differences(last), 200) << "each element shows its own";
    last = charged;
  }
}

}  // namespace
}  // namespace fs
