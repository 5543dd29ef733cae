#pragma once
// AnimationSound: footstep sounds chosen by the ground under the animated body. The walk and run
// clips call Footstep at each footfall; in a blend only the dominant clip (weight 0.5 or more) steps.
#include <string>

#include "core/OVBehaviour.h"

namespace fs {

class Collider;
struct AnimationEvent;

class AnimationSound : public OVBehaviour {
 public:
  static constexpr float kRayStart = 1.f;   // above the body
  static constexpr float kRayLength = 3.f;  // straight down from there

  void Awake() override;  // hears "Footstep" from the animator on this object

  // "Footstep_" + the ground's name + 1..4 in category "Footstep", pitch 0.8-1.2; nothing without
  // ground below or for a clip that weighs less than half.
  void Footstep(const AnimationEvent& evt);
  // The ground name of a collider's tag: "Concrete", "Wood", "Stone", "Grass", "Sand" or "Snow";
  // any other tag is "Concrete".
  static std::string GroundTypeName(const Collider* col);  // short enough to need no allocation

 private:
  std::string _clip;  // the last step's clip name, its buffer kept
};

}  // namespace fs
