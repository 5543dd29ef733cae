#pragma once
// OVManager: the publisher service root. One copy is made before the first scene and lives for the
// whole run; game components reach it through their registry. Its services (ads, analytics, sound
// settings, configuration) hang below it.
#include "platform/scene/Component.h"

namespace fs {

class OVManager : public Component {
 public:
  // The root's own static instance, set in its creation step.
  static inline Ref<OVManager> instance;

  // ---- life cycle
  void Awake() override;
};

}  // namespace fs
