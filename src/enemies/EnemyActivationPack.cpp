/*
 * Wakes a group of enemies, the first child of this object, once the player is within
 * distanceActivation; nothing here puts it back to sleep.
 */
#include "enemies/EnemyActivationPack.h"

#include "core/Player.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_COMPONENT(EnemyActivationPack) {
  type.Base<OVBehaviour>().Field("distanceActivation", &EnemyActivationPack::distanceActivation);
}

void EnemyActivationPack::Start() {
  if (transform().childCount() > 0)
    _objPack = &transform().GetChild(0)->gameObject();
  else
    Log::Warning(name() + ": a pack without a group of enemies stays empty");
}

void EnemyActivationPack::FixedUpdate() {
  GameObject* pack = _objPack.Get();
  // The group's own active flag records the wake-up, so a group that starts active is left alone.
  if (!pack || pack->activeSelf()) return;
  Player* p = player();
  if (p && Math::Distance(p->transform().position(), transform().position()) <= distanceActivation)
    pack->SetActive(true);
}

}  // namespace fs
