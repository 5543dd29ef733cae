/*
 * A tap passes two gates: CanVibrate, then the time stored in _times for its key.
 */
#include "presentation/VibrationManager.h"

#include "core/OVDataManager.h"
#include "platform/audio/Haptics.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"

namespace fs {

FS_COMPONENT(VibrationManager) { type.Base<OVBehaviour>(); }

void VibrationManager::Awake() {
  OVBehaviour::Awake();
  instance = this;
}

// Only a manager that is present can refuse: with neither OVManager nor OVDataManager there, the
// answer is true.
bool VibrationManager::CanVibrate() const {
  OVManager* ov = ovManager();
  if (ov && !ov->VibrationEnabled()) return false;
  OVDataManager* data = OVDataManager::instance.Get();
  return !data || data->GetVibration();
}

void VibrationManager::LightImpact(float delta, const std::string& key) {
  if (!CanVibrate()) return;
  const std::string throttle = "LightImpact-" + key;
  const float now = static_cast<float>(world().clock().time);
  auto it = _times.find(throttle);
  // A tap at 10.0 with delta 0.5 stores 10.5; calls before that return without pushing the stored
  // time further.
  if (it != _times.end() && now < it->second) return;
  _times[throttle] = now + delta;
  Haptics::LightImpact();
}

}  // namespace fs
