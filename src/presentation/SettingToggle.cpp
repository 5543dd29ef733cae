/*
 * Paints one settings row from a single bool, updating the label, the pill colour and the off mark
 * together so that they agree.
 */
#include "presentation/SettingToggle.h"

#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fs {

FS_COMPONENT(SettingToggle) {
  type.Field("state", &SettingToggle::state)
      .Field("pill", &SettingToggle::pill)
      .Field("offMark", &SettingToggle::offMark)
      .Field("onColor", &SettingToggle::onColor)
      .Field("offColor", &SettingToggle::offColor);
}

void SettingToggle::Show(bool on) {
  _on = on;
  // Each part is optional: an unset reference is skipped and the others still update.
  if (Text* t = state.Get()) t->SetText(on ? "<b>ON</b>" : "<b>OFF</b>");
  if (Image* p = pill.Get()) p->SetColor(on ? onColor : offColor);
  if (GameObject* mark = offMark.Get()) mark->SetActive(!on);
}

}  // namespace fs
