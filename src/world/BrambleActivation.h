#pragma once
// BrambleActivation: a bramble wall that burns away when interacted (a fire slab drives it): it plays
// "BurningBramble", its fires light, its blocking collider sinks 460 units and its wall sinks 35 units
// in 2 s, and then the bramble's object is gone. A reloaded map shows it again.
#include <vector>

#include "world/InteractableItem.h"

namespace fs {

class MeshRenderer;

class BrambleActivation : public InteractableItem {
 public:
  static constexpr float kSeconds = 2.f;
  static constexpr float kColliderDepth = -460.f, kWallDepth = -35.f;

  // ---- designer fields
  Ref<MeshRenderer> meshRenderer;  // not read
  float speed = 0.5f;              // not read
  Ref<Transform> colliderTransform;
  Ref<Transform> dissolve;
  std::vector<Ref<GameObject>> fires;  // inactive at start

  // ---- state
  bool burning = false;

  void Interaction() override;
};

}  // namespace fs
