/*
 * Creates a shield object at the caster's position and, separately, makes the caster invincible.
 * `_shieldInstance` ties the two ends together: ActivateShield fills it and returns early while it
 * is set, and DeActivateShield destroys the object and clears it. The reference sits on the asset,
 * so casters sharing the asset share the one bubble.
 */
#include "enemies/AiShieldAbilitySO.h"

#include "core/Game.h"
#include "enemies/Enemy.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace fs {

FS_ASSET(AiShieldAbilitySO) {
  type.Base<AiAbilitySO>()
      .Field("shieldSize", &AiShieldAbilitySO::shieldSize)
      .Field("shieldPrefab", &AiShieldAbilitySO::shieldPrefab);
}

void AiShieldAbilitySO::UseAbility(Transform& caster) { ActivateShield(caster, shieldSize); }

void AiShieldAbilitySO::KillAbility(Transform&) { DeActivateShield(); }

void AiShieldAbilitySO::ActivateShield(Transform& caster, float size) {
  if (_shieldInstance) return;  // one bubble at a time; no extension either
  Log::Info("ACTIVATING SHIELD");
  if (const GameObject* original = shieldPrefab.Get()) {
    // Not attached to the caster; in the trash container, so a map load takes it away with the caster.
    Game* g = OVBehaviour::game();
    GameObject* copy = World::Current().Instantiate(*original, caster.position(), caster.rotation(),
                                                    g && g->trash ? g->trash.Get() : nullptr);
    if (copy) {
      // Starts at zero so that the tween can grow it evenly to `size` on all axes; at size 1 it is
      // half grown after 0.125 s.
      copy->transform().SetLocalScale(Vector3(0.f));
      Tweens::Scale(copy->transform(), Vector3(size), kGrowSeconds).SetEase(Ease::Linear);
      _shieldInstance = copy;
    }
  } else {
    Log::Warning(name() + ": no shield template; the caster is only made invincible");
  }
  // Outside the template branch, so it does not depend on a bubble having been made.
  if (Enemy* e = CasterEnemy(caster)) e->SetInvincible(activeTime, false);
}

void AiShieldAbilitySO::DeActivateShield() {
  if (GameObject* s = _shieldInstance.Get()) World::Current().Destroy(s);
  _shieldInstance = {};
}

}  // namespace fs
