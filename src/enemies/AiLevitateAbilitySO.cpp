/*
 * Moves the caster with two chained tweens, a rise and then an endless hover, until Land replaces
 * them with a descent. Levitate must run first, since it records the position Land returns to.
 */
#include "enemies/AiLevitateAbilitySO.h"

#include "enemies/Enemy.h"
#include "platform/resources/Registry.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace fs {

FS_ASSET(AiLevitateAbilitySO) { type.Base<AiAbilitySO>().Field("altitude", &AiLevitateAbilitySO::altitude); }

void AiLevitateAbilitySO::UseAbility(Transform& caster) { Levitate(caster); }

void AiLevitateAbilitySO::KillAbility(Transform& caster) { Land(caster); }

void AiLevitateAbilitySO::Levitate(Transform& caster) {
  Log::Info("ACTIVATING LEVITATION");
  _initPos = caster.position();
  if (Enemy* e = CasterEnemy(caster)) e->FreezeRigidBody();
  Ref<Transform> node(&caster);
  // The callback holds a weak handle because the caster may be gone when the rise ends.
  Tweens::Move(caster, caster.position() + Vec3::up * altitude, kRiseSeconds).SetEase(Ease::InBack).OnComplete([node] {
    Transform* t = node.Get();
    if (!t) return;
    Tweens::Move(*t, t->position() + Vec3::up * kHoverHeight, kHoverSeconds)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
  });
}

void AiLevitateAbilitySO::Land(Transform& caster) {
  // The hover loops forever, so it must be killed first or it would compete with the landing move.
  Tweens::Kill(&caster);
  Ref<Transform> node(&caster);
  Tweens::Move(caster, _initPos, kLandSeconds).SetEase(Ease::Linear).OnComplete([node] {
    if (Transform* t = node.Get())
      if (Enemy* e = CasterEnemy(*t)) e->UnfreezeRigidBody();
  });
}

}  // namespace fs
