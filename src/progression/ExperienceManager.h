#pragma once
// ExperienceManager: the HUD's experience counter (arrives with experience and levels).
#include "core/OVBehaviour.h"

namespace fs {

class ExperienceManager : public OVBehaviour {
 public:
  void RefreshExperience(float addXP);
};

}  // namespace fs
