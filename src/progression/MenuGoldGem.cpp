/*
 * Shows and hides the currency window and keeps its slots current. Open only activates the object;
 * enabling it triggers the reload, so the slots reflect the present balance each time the window
 * appears.
 */
#include "progression/MenuGoldGem.h"

#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "progression/GoldGemSlot.h"
#include "progression/ScreenKit.h"

namespace fs {

FS_COMPONENT(MenuGoldGem) {
  type.Base<OVBehaviour>()
      .Field("bClose", &MenuGoldGem::bClose)
      .Operation("Open", &MenuGoldGem::Open)
      .Operation("Close", &MenuGoldGem::Close)
      .Operation("ReoladAll", &MenuGoldGem::ReoladAll);
}

void MenuGoldGem::Awake() {
  OVBehaviour::Awake();
  if (Button* b = bClose.Get()) b->onClick.AddListener(this, [this] { Close(); });
}

void MenuGoldGem::OnEnable() { ReoladAll(); }

void MenuGoldGem::Open() { gameObject().SetActive(true); }

void MenuGoldGem::Close() {
  ScreenKit::Sound("UI", "ButtonBack");
  // Closing gives movement back to the player; this must not be lost if another way to close is
  // added.
  if (PlayerTPS* p = player<PlayerTPS>())
    if (PlayerControllerTPS* c = p->controller.Get()) c->canMove = true;
  gameObject().SetActive(false);
}

void MenuGoldGem::ReoladAll() {
  // Inactive slots are included, so one shown later already has its values.
  for (GoldGemSlot* s : gameObject().GetComponentsInChildren<GoldGemSlot>(true)) s->SetUpSlot();
}

void MenuGoldGem::ReloadAllUnder(GameObject& inside) {
  if (MenuGoldGem* window = inside.GetComponentInParent<MenuGoldGem>()) {
    window->ReoladAll();
    return;
  }
  // With no window above it, only a slot on `inside` itself is refreshed, not its children.
  if (GoldGemSlot* s = inside.GetComponent<GoldGemSlot>()) s->SetUpSlot();
}

}  // namespace fs
