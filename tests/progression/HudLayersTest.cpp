// What the HUD draws over what, read from the user interface's drawing order (the renderer draws its
// nodes in that order): the map-load wipe covers the BAG button like the rest of the HUD, and labels
// placed in the world (the portal's "N enemies left", health bars, floating figures) sit under every
// screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Game.h"
#include "core/LabelManager.h"
#include "core/MenuGame.h"
#include "elements/MenuUpgradeSpell.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "progression/MenuInventory.h"
#include "progression/ScreenOpeners.h"
#include "support/GameRun.h"

namespace fs {
namespace {

// The place in the drawing order of `object`'s own node, or -1 when it is not drawn.
int DrawnAt(const std::vector<UiNode>& nodes, const GameObject& object) {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (nodes[i].graphic && &nodes[i].graphic->gameObject() == &object) return static_cast<int>(i);
  return -1;
}

TEST(HudLayers, TheMapLoadWipeCoversTheBagButtonLikeTheRestOfTheHud) {
  GameRun run;
  run.Play(2.f);
  Game* g = run.game();
  ASSERT_TRUE(g->LoadMap(g->currentZone, 1, 0));
  run.Play(0.35f);  // the wipe has covered the screen; the new map is not there yet
  Image* wipe = LabelManager::Instance->radialResetIn.Get();
  ASSERT_NE(wipe, nullptr);
  ASSERT_TRUE(wipe->gameObject().activeInHierarchy());
  Button* bag = ScreenOpeners::Instance->bInventory.Get();
  ASSERT_NE(bag, nullptr);
  const std::vector<UiNode>& nodes = run.world.GetModule<UiSystem>().Layout();
  const int wipeAt = DrawnAt(nodes, wipe->gameObject());
  ASSERT_GE(wipeAt, 0);
  std::vector<GameObject*> hudButtons{&bag->gameObject()};
  for (const Ref<Button>& b : {g->menuGame->bBack, g->menuGame->bSetting})
    if (b) hudButtons.push_back(&b->gameObject());
  for (GameObject* button : hudButtons) {
    SCOPED_TRACE(button->name());
    const int at = DrawnAt(nodes, *button);
    ASSERT_GE(at, 0);
    EXPECT_LT(at, wipeAt) << "drawn over the wipe";
  }
}

TEST(HudLayers, LabelsInTheWorldSitUnderEveryScreen) {
  GameRun run;
  run.Play(2.f);  // the first map: its portal says how many enemies are left
  ASSERT_NE(MenuUpgradeSpell::Instance.Get(), nullptr);
  struct Case {
    const char* screen;
    void (*open)();
  };
  for (Case c : {Case{"spell maker", [] { MenuUpgradeSpell::Instance->Show(); }},
                 Case{"inventory", [] { ScreenOpeners::Instance->menuInventory->Open(0); }}}) {
    SCOPED_TRACE(c.screen);
    c.open();
    run.Play(0.2f);
    const std::vector<UiNode>& nodes = run.world.GetModule<UiSystem>().Layout();
    int lastWorld = -1, firstScreen = -1, worldLabels = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (!nodes[i].graphic) continue;
      if (nodes[i].worldSpace) {
        lastWorld = static_cast<int>(i);
        ++worldLabels;
      } else if (firstScreen < 0) {
        firstScreen = static_cast<int>(i);
      }
    }
    ASSERT_GT(worldLabels, 0);
    ASSERT_GE(firstScreen, 0);
    EXPECT_LT(lastWorld, firstScreen) << "a label of the world is drawn over the screens";
  }
}

}  // namespace
}  // namespace fs
