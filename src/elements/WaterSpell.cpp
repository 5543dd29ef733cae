/*
 * Casts the water spell: the stored level picks a table row, and SpellLevel places one copy of the
 * wave template ahead of the player and hands it the row's damage, forces and size. From then on
 * the WaterWave moves and hits by itself; the spell object keeps a reference to it in `launched`.
 */
#include "elements/WaterSpell.h"

#include "elements/SpellServices.h"
#include "elements/WaterWave.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_COMPONENT(WaterSpell) { type.Base<Spell>().Field("waterWave", &WaterSpell::waterWave); }

namespace {
// Row = level. Row 0: 8 units ahead, damage 15, forces 15 forward and 8 up, the template's own
// size, pitch 1.2 to 1.5. Higher levels sound lower: row 5 uses 0.7 to 1.0.
const WaterLevel kLevels[6] = {
    {8.f, 15.f, 15.f, 8.f, 0.f, 1.2f, 1.5f},  {10.f, 25.f, 15.f, 8.f, 1.5f, 1.1f, 1.4f},
    {10.f, 30.f, 20.f, 8.f, 2.f, 1.0f, 1.3f}, {15.f, 45.f, 20.f, 8.f, 3.f, 0.9f, 1.2f},
    {15.f, 50.f, 25.f, 8.f, 4.f, 0.8f, 1.1f}, {20.f, 100.f, 30.f, 8.f, 5.f, 0.7f, 1.0f},
};
}  // namespace

const WaterLevel* WaterSpell::Level(int level) { return level >= 0 && level <= 5 ? &kLevels[level] : nullptr; }

void WaterSpell::SetUpAndLaunch(Transform& player) {
  world().Destroy(&gameObject(), kLifetime);
  const int level = spells::StoredLevel(kLevelKey);
  if (!Level(level)) {
    Log::Info("WaterSpell: stored level " + std::to_string(level) + " casts nothing");
    return;
  }
  SpellLevel(level, player);
}

void WaterSpell::SpellLevel(int level, Transform& player) {
  const WaterLevel* l = Level(level);
  if (!l) return;
  const GameObject* original = waterWave.Get();
  if (!original) {
    Log::Warning("WaterSpell on '" + gameObject().name() + "': no waterWave template");
    return;
  }
  const Vector3 at = player.position() + player.forward() * l->ahead;
  // Parented to Trash() rather than to this object, whose removal therefore leaves the wave
  // running.
  GameObject* copy = world().Instantiate(*original, at, player.rotation(), spells::Trash());
  WaterWave* wave = copy ? copy->GetComponent<WaterWave>() : nullptr;
  if (!wave) {
    Log::Warning("WaterSpell on '" + gameObject().name() + "': the wave has no WaterWave");
  } else {
    wave->baseDamage = l->damage;
    wave->forwardForce = l->forwardForce;
    wave->upForce = l->upForce;
    if (l->scale > 0.f) copy->transform().SetLocalScale(Vector3(l->scale));
    launched = wave;
  }
  spells::PlaySpellSound("WaterWave", l->minPitch, l->maxPitch);
}

}  // namespace fs
