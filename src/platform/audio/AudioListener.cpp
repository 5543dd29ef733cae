/*
 * Joins the world's audio system on enable and leaves it on disable, where a missing system is
 * skipped rather than requested.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"

namespace fs {

FS_COMPONENT(AudioListener) {}

void AudioListener::OnEnable() { world().GetModule<AudioSystem>().AddListener(*this); }

void AudioListener::OnDisable() {
  if (AudioSystem* audio = world().FindModule<AudioSystem>()) audio->RemoveListener(*this);
}

}  // namespace fs
