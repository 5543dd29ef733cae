#include "presentation/AnimationSound.h"

#include "platform/animation/AnimationEvents.h"
#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(AnimationSound) { type.Base<OVBehaviour>(); }

void AnimationSound::Footstep(const AnimationEvent&) {}
std::string AnimationSound::GroundTypeName(const Collider*) { return "Concrete"; }

}  // namespace fs
