#pragma once
// InteractableItem: the base of the world's puzzle pieces: something happens when it is interacted
// (a door opens, a wall burns, ice melts). The base interaction raises `activated` and, when the item
// names a spot and a subject, films the item for a short camera shot. Slabs, counters, camera
// triggers and content bindings all interact items through `Interaction`.
#include "core/OVBehaviour.h"
#include "platform/resources/WiredEvent.h"

namespace fs {

class Transform;

class InteractableItem : public OVBehaviour {
 public:
  // ---- designer fields
  Ref<Transform> itemToFocus;  // what the camera shows when the item is interacted (optional)
  Ref<Transform> posCam;       // where the camera stands for that shot (optional)
  WiredEvent activated;        // raised by every base interaction
  bool followCam = false;      // the camera follows the item along instead of the fixed shot

  // ---- operations
  // The base interaction: `activated`, then the camera shot (both spots set, not following).
  virtual void Interaction();
  // The camera follows the item from posCam; `follow` false keeps following, true stops (as the
  // camera rig's FocusCamFollow reads its flag).
  void FollowCam(bool follow);
  int interactions = 0;  // base interactions so far (not persisted)
};

}  // namespace fs
