#include "core/AMenu.h"

#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"

namespace fs {

FS_COMPONENT(AMenu) { type.Base<OVBehaviour>().Operation("Display", &AMenu::Display).Operation("Hide", &AMenu::Hide); }
void AMenu::Display() { gameObject().SetActive(true); }
void AMenu::Hide() { gameObject().SetActive(false); }

FS_COMPONENT(MenuHome) { type.Base<AMenu>().Field("bPlay", &MenuHome::bPlay).Field("bSetting", &MenuHome::bSetting); }
FS_COMPONENT(MenuGame) {
  type.Base<AMenu>()
      .Field("bBack", &MenuGame::bBack)
      .Field("bSetting", &MenuGame::bSetting)
      .Field("bInventory", &MenuGame::bInventory)
      .Field("bQuest", &MenuGame::bQuest);
}
FS_COMPONENT(MenuLose) { type.Base<AMenu>().Field("bRetry", &MenuLose::bRetry).Field("bContinue", &MenuLose::bContinue); }
FS_COMPONENT(MenuWin) { type.Base<AMenu>().Field("bNext", &MenuWin::bNext); }

}  // namespace fs
