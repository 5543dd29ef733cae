#pragma once
// The services the element and spell components reach: sounds, effects, the camera shake, the trash
// container and the progress store's raw levels. Each yields nothing (and does nothing) when the
// service is missing, so a spell in a bare test world simply stays silent.
#include <string>

#include "platform/math/Math.h"

namespace fs {

class GameObject;
class SoundManager;
class Transform;
class VfxManager;

namespace spells {

constexpr float kLoopInterval = 0.03f;  // the throttle of every looping spell sound

SoundManager* Sound();
VfxManager* Vfx();
Transform* Trash();  // the game's trash container, or null

// A one-shot sound of the pooled "Spell" category; the pitch is drawn even when no sound plays, so a
// run draws the same random numbers with or without audio.
void PlaySpellSound(const std::string& clip, float minPitch, float maxPitch);
void PlaySpellSoundAt(const std::string& clip, float pitch);
void CamShake(float amplitude, float frequency, float duration);
// A free-standing effect (under the trash container) by its catalogue name.
GameObject* Effect(const std::string& name, const Vector3& position, const Quaternion& rotation, float size);

// A copy of the spell catalogue's template `name` (ResourcesManager), local scale `size`; null (with
// the catalogue's warning) when the name is unknown or there is no catalogue.
GameObject* SpawnSpell(const std::string& name, const Vector3& position, const Quaternion& rotation, Transform* parent,
                       float size);
// A looping 3D sound on `on`, stored under `key`; it ends when `on` goes.
void PlayLoop(const std::string& clip, float volume, float pitch, Transform& on, float maxDistance,
              const std::string& key);

// The stored upgrade level of a spell under its raw key (no suffix); 0 when never written.
int StoredLevel(const std::string& rawKey);

}  // namespace spells
}  // namespace fs
