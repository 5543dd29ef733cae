/*
 * Fills two name-to-clip maps once, in Awake, and answers lookups from them; before Awake both
 * maps are empty, so each lookup returns null.
 */
#include "presentation/SoundResourcesManager.h"

#include "platform/audio/AudioClip.h"
#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(SoundResourcesManager) { type.Base<OVBehaviour>(); }

void SoundResourcesManager::Awake() {
  AResourcesManager::Awake();
  effects = LoadDictionary<AudioClip>(kEffectsFolder);
  musics = LoadDictionary<AudioClip>(kMusicsFolder);
}

AudioClip* SoundResourcesManager::Effect(const std::string& name) const {
  // A miss yields null and leaves the map unchanged, with no log line.
  auto it = effects.find(name);
  return it == effects.end() ? nullptr : it->second;
}

AudioClip* SoundResourcesManager::Music(const std::string& name) const {
  auto it = musics.find(name);
  return it == musics.end() ? nullptr : it->second;
}

}  // namespace fs
