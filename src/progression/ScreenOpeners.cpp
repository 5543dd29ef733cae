#include "progression/ScreenOpeners.h"

#include "core/Game.h"
#include "platform/input/Input.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "progression/MenuGoldGem.h"
#include "progression/MenuInventory.h"
#include "progression/MenuItems.h"
#include "progression/MenuTraderShop.h"
#include "progression/UILuckySpin.h"

namespace fs {

FS_COMPONENT(ScreenOpeners) {
  type.Base<OVBehaviour>()
      .Field("bInventory", &ScreenOpeners::bInventory)
      .Field("menuInventory", &ScreenOpeners::menuInventory)
      .Field("menuItems", &ScreenOpeners::menuItems)
      .Field("menuTrader", &ScreenOpeners::menuTrader)
      .Field("menuGoldGem", &ScreenOpeners::menuGoldGem)
      .Field("luckySpin", &ScreenOpeners::luckySpin);
}

void ScreenOpeners::Start() {
  if (Button* b = bInventory.Get())
    b->onClick.AddListener(this, [this] {
      if (MenuInventory* m = menuInventory.Get()) m->Open(0);
    });
  world().GetModule<Input>().onKeyDown.AddListener(this, [this](const std::string& key) { DeveloperKey(key); });
}

bool ScreenOpeners::DeveloperKey(const std::string& key) {
  Game* g = game();
  if (!g || g->state() != States::Playing) return false;
  if (key == "F5" && menuTrader) {
    menuTrader->Open();
  } else if (key == "F6" && menuGoldGem) {
    menuGoldGem->Open();
  } else if (key == "F7" && luckySpin) {
    luckySpin->Open();
  } else if (key == "F8" && menuItems) {
    menuItems->Open();
  } else {
    return false;
  }
  return true;
}

}  // namespace fs
