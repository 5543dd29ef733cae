/*
 * Shows a pop-up once per stored save value and stops game time while it is open.
 * ShowForFirstMaterial finds the pop-up in the HUD, ShowIfFirstTime checks the stored value and
 * activates the object, and OnEnable then freezes time. Either button stores the value, hides the
 * object and sets the time scale back to 1.
 */
#include "world/PopupFeedback.h"

#include "core/DataManager.h"
#include "core/Game.h"
#include "core/GameSound.h"
#include "core/MenuGame.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/Button.h"

namespace fs {

FS_COMPONENT(PopupFeedback) {
  type.Base<OVBehaviour>()
      .Field("bOK", &PopupFeedback::bOK)
      .Field("bClose", &PopupFeedback::bClose)
      .Operation("ClickOK", &PopupFeedback::ClickOK)
      .Operation("ClickClose", &PopupFeedback::ClickClose);
}

void PopupFeedback::Awake() {
  OVBehaviour::Awake();
  if (Button* b = bOK.Get()) b->onClick.AddListener(this, [this] { ClickOK(); });
  if (Button* b = bClose.Get()) b->onClick.AddListener(this, [this] { ClickClose(); });
}

void PopupFeedback::OnEnable() {
  Time::SetTimeScale(0.f);
  if (GameSound* sound = GameSound::Of(ovManager())) sound->PlayOneAudioSource("UI", "Popup1", 1.f, 1.f, false);
}

void PopupFeedback::ClickOK() {
  // The value is stored on a click, not on opening: a pop-up that goes away without one can show
  // again.
  if (DataManager* d = dataManager()) d->store().SetInt(kKey, 1);
  gameObject().SetActive(false);
  Time::SetTimeScale(1.f);
}

void PopupFeedback::ClickClose() {
  if (GameSound* sound = GameSound::Of(ovManager())) sound->PlayOneAudioSource("UI", "ButtonBack", 1.f, 1.f, false);
  if (DataManager* d = dataManager()) d->store().SetInt(kKey, 1);
  Time::SetTimeScale(1.f);
  gameObject().SetActive(false);
}

bool PopupFeedback::ShowIfFirstTime() {
  DataManager* d = dataManager();
  // A missing key reads as 0, so it counts as never shown. An already open pop-up returns false,
  // as this call did not open it.
  if (!d || d->store().GetInt(kKey, 0) != 0 || gameObject().activeSelf()) return false;
  gameObject().SetActive(true);
  return true;
}

PopupFeedback* PopupFeedback::InHud() {
  Game* g = game();
  MenuGame* menu = g ? g->menuGame.Get() : nullptr;
  return menu ? menu->gameObject().GetComponentInChildren<PopupFeedback>(true) : nullptr;
}

bool PopupFeedback::ShowForFirstMaterial() {
  PopupFeedback* popup = InHud();
  return popup && popup->ShowIfFirstTime();
}

}  // namespace fs
