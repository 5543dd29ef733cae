/*
 * Compares the player's distance with a limit each frame and fades a canvas group in or out when
 * the limit is crossed. `_guiIsVisible` holds the wanted state, not the current alpha.
 */
#include "world/WorldSpaceFloatingGUI.h"

#include "core/Player.h"
#include "platform/resources/Registry.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/WidgetTweens.h"

namespace fs {

FS_COMPONENT(WorldSpaceFloatingGUI) {
  type.Base<OVBehaviour>()
      .Field("mainOBJ", &WorldSpaceFloatingGUI::mainOBJ)
      .Field("distanceToActive", &WorldSpaceFloatingGUI::distanceToActive)
      .Field("canvasGroup", &WorldSpaceFloatingGUI::canvasGroup)
      .Operation("ShowGUI", &WorldSpaceFloatingGUI::ShowGUI)
      .Operation("HideGui", &WorldSpaceFloatingGUI::HideGui);
}

// The flag is already false, so Update alone would never hide a group that the scene left visible.
void WorldSpaceFloatingGUI::Start() { HideGui(); }

void WorldSpaceFloatingGUI::Update() {
  Player* p = player();
  if (!p) return;
  const Transform& from = mainOBJ ? *mainOBJ : transform();
  const float d = Math::Distance(from.position(), p->transform().position());
  // Testing the flag starts one fade per crossing; without it the fade would restart every frame.
  if (_guiIsVisible && d > distanceToActive)
    HideGui();
  else if (!_guiIsVisible && d <= distanceToActive)
    ShowGUI();
}

void WorldSpaceFloatingGUI::ShowGUI() {
  _guiIsVisible = true;
  if (CanvasGroup* g = canvasGroup.Get()) {
    // Stops a fade still under way, so that two opposite fades do not both drive the alpha.
    Tweens::Kill(g);
    WidgetTweens::Fade(*g, 1.f, kFadeSeconds).SetEase(Ease::Linear);
  }
}

void WorldSpaceFloatingGUI::HideGui() {
  _guiIsVisible = false;
  if (CanvasGroup* g = canvasGroup.Get()) {
    Tweens::Kill(g);
    WidgetTweens::Fade(*g, 0.f, kFadeSeconds).SetEase(Ease::Linear);
  }
}

}  // namespace fs
