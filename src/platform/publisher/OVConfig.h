#pragma once
// OVConfig: the publisher configuration asset: the feature flags of sound effects, music and
// vibration (a feature whose flag is off is silent and its settings button hidden) and the switches
// of the optional debug logs. Shared and changed at run time (the in-play HUD turns music off).
#include <cstdint>

#include "platform/resources/Asset.h"
#include "platform/resources/RegistryEnums.h"

namespace fs {

// Debug log switches of the publisher configuration.
enum class ActiveLogs : int32_t {
  None = 0,
  GUResourceLoad = 1,  // resource catalogue loads
};

class OVConfig : public Asset {
 public:
  bool SoundEffect = true;
  bool SoundMusic = true;
  bool Vibration = true;
  ActiveLogs activeLogs = ActiveLogs::None;

  bool HasLog(ActiveLogs log) const {
    return (static_cast<int32_t>(activeLogs) & static_cast<int32_t>(log)) == static_cast<int32_t>(log);
  }
};

}  // namespace fs

FS_FLAGS(fs::ActiveLogs, {"GUResourceLoad", fs::ActiveLogs::GUResourceLoad});
