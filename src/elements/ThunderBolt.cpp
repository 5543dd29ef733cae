/*
 * Drives one bolt from launch to its single hit. Start caches the body and begins the spin and the
 * life timer, each physics step renews the velocity, and the first living enemy touched ends the
 * flight. The hit then hands over to ThunderSpell, which carries the chain on without the bolt.
 */
#include "elements/ThunderBolt.h"

#include "elements/ProjectileMover.h"
#include "elements/SpellServices.h"
#include "elements/ThunderSpell.h"
#include "enemies/Enemy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace fs {

FS_COMPONENT(ThunderBolt) { type.Base<OVBehaviour>().Field("_bolt", &ThunderBolt::_bolt); }

void ThunderBolt::Start() {
  _rb = gameObject().GetComponent<Rigidbody>();
  if (Transform* b = _bolt.Get())
    Tweens::LocalRotate(*b, Vector3(0.f, 0.f, kSpinDegrees), kSpinSeconds, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
  world().Destroy(&gameObject(), kLifetime);
}

void ThunderBolt::FixedUpdate() {
  if (speed == 0.f) return;
  if (Rigidbody* rb = _rb.Get()) rb->SetVelocity(transform().forward() * speed);
}

void ThunderBolt::OnTriggerEnter(Collider& other) {
  // A further contact that arrives after the hit is ignored, so one bolt damages one enemy and
  // starts one chain.
  if (_once) return;
  Enemy* e = ProjectileMover::LivingEnemy(other.gameObject());
  if (!e) return;
  spells::PlaySpellSound("ThunderDash", 1.5f, 2.0f);
  _once = true;
  Ref<Enemy> victim(e);
  e->TakeDamage(damage);
  if (Enemy* v = victim.Get()) v->SetThundered(timeStun);
  if (GameObject* fx = spells::Effect("ThunderStrike", e->transform().position(), Math::Identity(), kStrikeEffectSize))
    fx->transform().SetLocalEulerAngles({-90.f, 0.f, 0.f});
  spells::CamShake(3.f, 3.f, 0.1f);
  ThunderSpell* spell = thunderSpell.Get();
  // The chain needs both the spell, which may have ended first, and the victim as its starting
  // point.
  if (Enemy* v = victim.Get(); spell && v) spell->ThunderStrike(*v);
  world().Destroy(&gameObject());
}

}  // namespace fs
