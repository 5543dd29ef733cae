/*
 * Keeps the sound, vibration and language settings as entries in the device store inherited from
 * the data manager base. The toggles work through the getters, so the defaults used for a missing
 * key apply to them too.
 */
#include "core/OVDataManager.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(OVDataManager) { type.Base<OVBehaviour>(); }

// If several of these components are created, the last one to run this step becomes the shared
// instance.
void OVDataManager::Awake() {
  OVBehaviour::Awake();
  instance = this;
}

bool OVDataManager::GetSoundEffect() const { return GetBool(SOUNDEFFECT, true); }
bool OVDataManager::GetSoundMusic() const { return GetBool(SOUNDMUSIC, true); }
bool OVDataManager::GetVibration() const { return GetBool(VIBRATION, true); }

// With nothing stored the getter returns true, so the first toggle stores off.
void OVDataManager::ToggleSoundEffect() { SetBool(SOUNDEFFECT, !GetSoundEffect()); }
void OVDataManager::ToggleSoundMusic() { SetBool(SOUNDMUSIC, !GetSoundMusic()); }
void OVDataManager::ToggleVibration() { SetBool(VIBRATION, !GetVibration()); }

void OVDataManager::SetSoundEffect(bool enable) { SetBool(SOUNDEFFECT, enable); }
void OVDataManager::SetSoundMusic(bool enable) { SetBool(SOUNDMUSIC, enable); }
void OVDataManager::SetVibration(bool enable) { SetBool(VIBRATION, enable); }

std::string OVDataManager::GetLanguage() const { return GetString(LANGUAGE, DEFAULT_LANGUAGE); }
void OVDataManager::SetLanguage(std::string_view language) { SetString(LANGUAGE, language); }

}  // namespace fs
