#include "progression/ExperienceManager.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(ExperienceManager) { type.Base<OVBehaviour>(); }

void ExperienceManager::RefreshExperience(float) {}

}  // namespace fs
