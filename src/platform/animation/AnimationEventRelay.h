#pragma once
// AnimationEventRelay: sits on the animator's object and forwards the animation events it names to
// the receivers registered on another object (the weapon manager on a child of the player's body).
// The event reaches them unchanged: operation, argument and the sending clip's weight. A disabled
// relay forwards nothing.
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace fs {

struct AnimationEvent;

class AnimationEventRelay : public Component {
 public:
  // ---- designer data
  Ref<GameObject> target;           // where the receivers are
  std::vector<std::string> events;  // operations to forward ("WeaponDamage", "HitFX")

  void Awake() override;

 private:
  void Forward(const AnimationEvent& event);
  bool _warned = false;
};

}  // namespace fs
