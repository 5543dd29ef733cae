/*
 * Opens and closes an attack collider and applies its damage to the player. The collider's enabled
 * state is the only record of whether a blow is live: ActivateCollider sets it, and either
 * DeActivateCollider or the first hit clears it.
 */
#include "combat/TriggerDamageApply.h"

#include "platform/physics/Collider.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/PlayerTPS.h"

namespace fs {

FS_COMPONENT(TriggerDamageApply) {
  type.Base<OVBehaviour>()
      .Field("damage", &TriggerDamageApply::damage)
      .Field("col", &TriggerDamageApply::col)
      .Operation("ActivateCollider", &TriggerDamageApply::ActivateCollider)
      .Operation("DeActivateCollider", &TriggerDamageApply::DeActivateCollider);
}

bool TriggerDamageApply::IsPlayerBody(const Collider& other) {
  if (other.isTrigger()) return false;
  Player* p = player();
  if (!p) return false;
  // Climbs from the collider to the root, so a collider on a limb counts as well as one on the
  // player's own object.
  for (const Transform* t = &other.transform(); t; t = t->parent())
    if (t == &p->transform()) return true;
  return false;
}

void TriggerDamageApply::Start() {
  if (!col) col = gameObject().GetComponent<Collider>();
  DeActivateCollider();
}

void TriggerDamageApply::OnTriggerEnter(Collider& other) {
  Collider* c = col.Get();
  if (!c || !c->enabled() || !IsPlayerBody(other)) return;
  // Switched off before the damage, so a second body collider entering in the same step fails the
  // enabled test above.
  c->SetEnabled(false);
  if (PlayerTPS* p = player<PlayerTPS>()) p->TakeDamage(damage);
}

void TriggerDamageApply::ActivateCollider() {
  if (Collider* c = col.Get()) c->SetEnabled(true);
}

void TriggerDamageApply::DeActivateCollider() {
  if (Collider* c = col.Get()) c->SetEnabled(false);
}

}  // namespace fs
