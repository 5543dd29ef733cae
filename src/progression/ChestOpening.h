#pragma once
// ChestOpening: plays the golden chest on its stage: shows the stage view, opens a fresh "GoldChest" at
// chestSpot (replacing one left from an earlier opening) and lets it show the reward panel.
#include "core/OVBehaviour.h"
#include "platform/scene/Ref.h"

namespace fs {

class Animator;
class Transform;

class ChestOpening : public OVBehaviour {
 public:
  static constexpr float kSoundAfter = 1.5f;

  // ---- designer fields
  Ref<GameObject> chestRenderer;  // the stage view
  Ref<Transform> chestSpot;
  Ref<Animator> animator;
  Ref<GameObject> menu;  // the reward panel

  void Launch();
  void Hide();

 private:
  Ref<GameObject> _chest;
};

}  // namespace fs
