/*
 * Registers the fields that content sets and gives derived items a base interaction that counts,
 * raises `activated` and may start a camera shot.
 */
#include "world/InteractableItem.h"

#include "platform/resources/Registry.h"
#include "platform/scene/Transform.h"
#include "player/CamTPS.h"

namespace fs {

FS_COMPONENT(InteractableItem) {
  type.Base<OVBehaviour>()
      .Field("itemToFocus", &InteractableItem::itemToFocus)
      .Field("posCam", &InteractableItem::posCam)
      .Field("activated", &InteractableItem::activated)
      .Field("followCam", &InteractableItem::followCam)
      .Operation("Interaction", &InteractableItem::Interaction);
}

void InteractableItem::Interaction() {
  ++interactions;
  activated.Invoke();
  // With followCam set there is no fixed shot here; the following camera is driven through
  // FollowCam instead. The count and the event have already happened by then.
  if (!itemToFocus || !posCam || followCam) return;
  if (CamTPS* camera = cam<CamTPS>()) camera->FocusCam(itemToFocus.Get(), posCam.Get());
}

void InteractableItem::FollowCam(bool follow) {
  if (CamTPS* camera = cam<CamTPS>()) camera->FocusCamFollow(itemToFocus.Get(), posCam.Get(), follow);
}

}  // namespace fs
