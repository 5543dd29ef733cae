#pragma once
// TutoStep: what the game menu knows of a tutorial step: the name triggers find it by, and the call a
// trigger makes. The steps themselves live with the tutorial (TutoElements).
#include <string>

#include "core/OVBehaviour.h"

namespace fs {

class TutoStep : public OVBehaviour {
 public:
  std::string triggerName;  // the id triggers use to find the step
  virtual void SetTutoByTrigger() {}
};

}  // namespace fs
