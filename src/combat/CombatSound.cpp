/*
 * Passes a named sound and its pitch to the sound manager held by the OVManager; without either
 * object the call does nothing.
 */
#include "combat/CombatSound.h"

#include "core/OVBehaviour.h"
#include "platform/publisher/OVManager.h"
#include "presentation/SoundManager.h"

namespace fs {

void PlayCombatSound(const std::string& category, const std::string& name, float pitch) {
  OVManager* ov = OVBehaviour::ovManager();
  if (SoundManager* sound = ov ? ov->soundManager.Get() : nullptr)
    sound->PlayOneAudioSource(category, name, 1.f, pitch);
}

}  // namespace fs
