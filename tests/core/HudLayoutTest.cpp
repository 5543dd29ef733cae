// The HUD of the game's content as a player sees it on portrait and landscape screens: the map title
// clear of the level display and of the buttons beside it, and the counters' icons drawn from sprite
// files (a sprite name without a file would be a plain square).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/GameRun.h"

namespace fs {
namespace {

// The screen bounds of the widget named `name` whose parent is named `parent`.
bool BoundsOf(World& world, const std::string& parent, const std::string& name, Rect& out) {
  for (const UiNode& node : world.GetModule<UiSystem>().Layout()) {
    if (!node.rect || node.worldSpace) continue;
    const Transform& t = node.rect->transform();
    if (t.gameObject().name() != name || !t.parent() || t.parent()->gameObject().name() != parent) continue;
    out = node.bounds;
    return true;
  }
  return false;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(HudLayout, TheMapTitleStaysClearOfTheLevelDisplayAndTheButtons) {
  struct Screen {
    int width, height;
  } screens[] = {{540, 960}, {720, 1280}, {1280, 720}, {1920, 1080}};
  for (const Screen& s : screens) {
    SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
    GameRun run;
    run.world.SetScreenSize(s.width, s.height);
    run.Play(1.f);  // the first map, its title shown
    Rect title, level, bar, pause, settings;
    ASSERT_TRUE(BoundsOf(run.world, "MenuGame", "ZoneTitle", title));
    ASSERT_TRUE(BoundsOf(run.world, "Experience", "Level", level));
    ASSERT_TRUE(BoundsOf(run.world, "Experience", "Bar", bar));
    ASSERT_TRUE(BoundsOf(run.world, "MenuGame", "Back", pause));
    ASSERT_TRUE(BoundsOf(run.world, "MenuGame", "Setting", settings));
    EXPECT_FALSE(Overlap(title, level));
    EXPECT_FALSE(Overlap(title, bar));
    EXPECT_FALSE(Overlap(title, pause));
    EXPECT_FALSE(Overlap(title, settings));
    EXPECT_GT(title.width, 0.3f * float(std::min(s.width, s.height)));  // still room for a long map name
  }
}

TEST(HudLayout, TheCoinAndGemCountersShowIconsFromSpriteFiles) {
  GameRun run;
  run.Play(0.5f);
  for (const char* counter : {"Coins", "Gems"}) {
    SCOPED_TRACE(counter);
    const Image* icon = nullptr;
    for (const UiNode& node : run.world.GetModule<UiSystem>().Layout()) {
      if (!node.rect || node.rect->gameObject().name() != "Icon") continue;
      const Transform* parent = node.rect->transform().parent();
      if (parent && parent->gameObject().name() == counter) icon = node.rect->gameObject().GetComponent<Image>();
    }
    ASSERT_NE(icon, nullptr);
    ASSERT_FALSE(icon->sprite.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(kGameContent + "/Sprites/" + icon->sprite + ".png")) << icon->sprite;
  }
}

}  // namespace
}  // namespace fs
