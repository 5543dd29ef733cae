#include "core/AMenu.h"

#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"

namespace fs {

FS_COMPONENT(AMenu) { type.Base<OVBehaviour>().Operation("Display", &AMenu::Display).Operation("Hide", &AMenu::Hide); }

void AMenu::Display() { gameObject().SetActive(true); }
void AMenu::Hide() { gameObject().SetActive(false); }

}  // namespace fs
