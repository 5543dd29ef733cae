#pragma once
// AnimationSound: footstep sounds chosen by the ground under the animated body. The walk and run
// clips call Footstep at each footfall.
#include <string>

#include "core/OVBehaviour.h"

namespace fs {

class Collider;
struct AnimationEvent;

class AnimationSound : public OVBehaviour {
 public:
  void Footstep(const AnimationEvent& evt);
  // The ground name of a collider's tag: "Concrete", "Wood", "Stone", "Grass", "Sand" or "Snow";
  // any other tag is "Concrete".
  static std::string GroundTypeName(const Collider* col);
};

}  // namespace fs
