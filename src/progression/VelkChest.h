#pragma once
// VelkChest: the golden chest's model on the reward stage. Launch opens it, and 2.5 s later it shrinks
// away over 0.5 s and shows the reward panel.
#include "core/OVBehaviour.h"
#include "platform/scene/Ref.h"

namespace fs {

class Animator;

class VelkChest : public OVBehaviour {
 public:
  static constexpr float kShrinkAfter = 2.5f, kShrinkSeconds = 0.5f;

  Ref<Animator> animator;  // trigger "Open"

  void Launch(GameObject* menu);
};

}  // namespace fs
