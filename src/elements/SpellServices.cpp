/*
 * Gives spell code one short route to the shared managers. Sound, Vfx and Trash find their object
 * through OVBehaviour on every call and cache nothing, so a manager that appears or goes is
 * noticed at the next call. The other functions check for null and then forward, which spares
 * callers their own checks.
 */
#include "elements/SpellServices.h"

#include "core/DataManager.h"
#include "core/Game.h"
#include "core/ResourcesManager.h"
#include "platform/publisher/OVManager.h"
#include "platform/runtime/Random.h"
#include "platform/storage/KeyValueStore.h"
#include "player/CamTPS.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"

namespace fs::spells {

SoundManager* Sound() {
  OVManager* ov = OVBehaviour::ovManager();
  return ov ? ov->soundManager.Get() : nullptr;
}

VfxManager* Vfx() {
  Game* g = OVBehaviour::game();
  return g ? g->vfxManager.Get() : nullptr;
}

Transform* Trash() {
  Game* g = OVBehaviour::game();
  return g ? g->trash.Get() : nullptr;
}

void PlaySpellSound(const std::string& clip, float minPitch, float maxPitch) {
  // The draw happens before the sound manager is looked up, which keeps the random sequence
  // independent of audio.
  PlaySpellSoundAt(clip, Random::Range(minPitch, maxPitch));
}

void PlaySpellSoundAt(const std::string& clip, float pitch) {
  if (SoundManager* s = Sound()) s->MultiSourceManager("Spell", clip, 1.f, pitch);
}

void CamShake(float amplitude, float frequency, float duration) {
  if (CamTPS* c = OVBehaviour::cam<CamTPS>()) c->CamShake(amplitude, frequency, duration);
}

GameObject* Effect(const std::string& name, const Vector3& position, const Quaternion& rotation, float size) {
  VfxManager* v = Vfx();
  // Trash() may be null here, in which case the effect is requested without a parent.
  return v ? v->GetNPlayVfxCustomParent(name, position, rotation, Trash(), size) : nullptr;
}

GameObject* SpawnSpell(const std::string& name, const Vector3& position, const Quaternion& rotation, Transform* parent,
                       float size) {
  ResourcesManager* r = OVBehaviour::resourcesManager();
  return r ? r->InstantiateSpell(name, position, rotation, parent, size) : nullptr;
}

void PlayLoop(const std::string& clip, float volume, float pitch, Transform& on, float maxDistance,
              const std::string& key) {
  if (SoundManager* s = Sound()) s->PlayEffect(clip, volume, pitch, &on, maxDistance, true, key, kLoopInterval);
}

int StoredLevel(const std::string& rawKey) {
  DataManager* d = OVBehaviour::dataManager();
  // A missing data manager and a key never written both read as level 0, so callers cannot tell
  // them apart.
  return d ? d->store().GetInt(rawKey, 0) : 0;
}

}  // namespace fs::spells
