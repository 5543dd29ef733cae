#pragma once
// CaptureLockIndicator: the HUD's marker over the locked target (arrives with the target lock).
#include "core/OVBehaviour.h"

namespace fs {

class Transform;

class CaptureLockIndicator : public OVBehaviour {
 public:
  void SetTarget(Transform* target, bool instant);
};

}  // namespace fs
