/*
 * Registers the publisher configuration's flags with the asset system, binding each name straight
 * to its member.
 */
#include "platform/publisher/OVConfig.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_ASSET(OVConfig) {
  type.Field("SoundEffect", &OVConfig::SoundEffect)
      .Field("SoundMusic", &OVConfig::SoundMusic)
      .Field("Vibration", &OVConfig::Vibration)
      .Field("activeLogs", &OVConfig::activeLogs);
}

}  // namespace fs
