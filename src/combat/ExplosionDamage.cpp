/*
 * Hurts living enemies that enter the blast's trigger and throws them away from its position.
 * Start schedules the end of the volume; OnTriggerEnter records each enemy in `_struck` before
 * hurting it, which limits the blast to one hit per enemy.
 */
#include "combat/ExplosionDamage.h"

#include "enemies/Enemy.h"
#include "platform/physics/Collider.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/CamTPS.h"
#include "presentation/SoundManager.h"

namespace fs {

FS_COMPONENT(ExplosionDamage) {
  type.Base<OVBehaviour>()
      .Field("damage", &ExplosionDamage::damage)
      .Field("activeSeconds", &ExplosionDamage::activeSeconds);
}

void ExplosionDamage::Start() {
  Ref<Collider> volume(gameObject().GetComponent<Collider>());
  // Zero or a negative time schedules nothing, and the volume stays on.
  if (activeSeconds > 0.f)
    InvokeCallback(activeSeconds, [volume] {
      if (Collider* c = volume.Get()) c->SetEnabled(false);
    });
}

void ExplosionDamage::OnTriggerEnter(Collider& other) {
  Enemy* e = other.gameObject().GetComponent<Enemy>();
  if (!e || !e->isAlive) return;
  for (const Ref<Enemy>& s : _struck)
    if (s.Get() == e) return;
  _struck.emplace_back(e);
  OVManager* ov = ovManager();
  if (SoundManager* s = ov ? ov->soundManager.Get() : nullptr)
    s->MultiSourceManager("Spell", "BurningBramble", 1.f, 1.f);
  // The hit may remove the enemy, so the throw reaches it again through a Ref instead of the raw
  // pointer.
  Ref<Enemy> keep(e);
  e->TakeDamage(damage);
  if (Enemy* still = keep.Get()) still->Eject(still->PushFrom(transform().position()), kEjectForward, kEjectUp);
  if (CamTPS* c = cam<CamTPS>()) c->CamShake(3.f, 3.f, 0.1f);
}

}  // namespace fs
