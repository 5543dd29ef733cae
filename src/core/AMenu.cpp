/*
 * Shows and hides a menu by switching its whole object on and off, and routes state changes
 * through an interstitial.
 */
#include "core/AMenu.h"

#include "core/Game.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"

namespace fs {

FS_COMPONENT(AMenu) { type.Base<OVBehaviour>().Operation("Display", &AMenu::Display).Operation("Hide", &AMenu::Hide); }

void AMenu::Display() { gameObject().SetActive(true); }
void AMenu::Hide() { gameObject().SetActive(false); }

void AMenu::StateAfterInterstitial(States state) {
  // Captures the state by value and looks the game up when run, since the publisher may call it
  // later.
  auto set = [state] {
    if (Game* g = game()) g->SetState(state);
  };
  if (OVManager* ov = ovManager())
    ov->RequestInterstitial(set, 0.f, false);
  else
    set();
}

}  // namespace fs
