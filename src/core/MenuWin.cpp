/*
 * Wires bNext, when it is assigned, to Next, which is also registered as an operation so that
 * content can bind it by name.
 */
#include "core/MenuWin.h"

#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/ui/Button.h"

namespace fs {

FS_COMPONENT(MenuWin) { type.Base<AMenu>().Field("bNext", &MenuWin::bNext).Operation("Next", &MenuWin::Next); }

void MenuWin::Start() {
  if (Button* b = bNext.Get()) b->onClick.AddListener(this, [this] { Next(); });
}

void MenuWin::Next() { StateAfterInterstitial(States::Home); }

}  // namespace fs
