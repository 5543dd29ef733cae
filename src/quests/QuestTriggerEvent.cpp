/*
 * Turns the switching off of a scene object into one counted quest event. OnDisable checks the
 * designer's flag and the cause of the switch-off, then the quest's stored status, and only then
 * plays the effect and raises the counter.
 */
#include "quests/QuestTriggerEvent.h"

#include "core/DataManager.h"
#include "core/Game.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "presentation/VfxManager.h"
#include "quests/QuestManager.h"

namespace fs {

FS_COMPONENT(QuestTriggerEvent) {
  type.Base<OVBehaviour>()
      .Field("questID", &QuestTriggerEvent::questID)
      .Field("specialRequirementKey", &QuestTriggerEvent::specialRequirementKey)
      .Field("triggerOnDisactivation", &QuestTriggerEvent::triggerOnDisactivation)
      .Field("isActivatable", &QuestTriggerEvent::isActivatable)
      .Field("hasCollectionVFX", &QuestTriggerEvent::hasCollectionVFX)
      .Field("vfxName", &QuestTriggerEvent::vfxName);
}

bool QuestTriggerEvent::SwitchedOffByItself() const {
  if (isQuitting || world().quitting()) return false;
  const GameObject& self = gameObject();
  // Switched off itself, or destroyed itself: an ancestor switched off leaves activeSelf set, and
  // an ancestor's destruction marks the parent as dying too.
  if (self.activeSelf() && !self.beingDestroyed()) return false;
  // An object without a parent does not count. For the others, testing the parent's
  // activeInHierarchy covers the whole chain above, since one inactive ancestor makes it false.
  const Transform* parent = transform().parent();
  if (!parent) return false;
  const GameObject& p = parent->gameObject();
  return !p.beingDestroyed() && p.activeInHierarchy();
}

void QuestTriggerEvent::OnDisable() {
  if (!triggerOnDisactivation || !SwitchedOffByItself()) return;
  DataManager* data = dataManager();
  // Events before the quest is accepted, or once it is Done, are dropped here.
  if (!data || data->GetQuestStatus(questID) != QuestStatus::InProgress) return;
  if (hasCollectionVFX && !vfxName.empty())
    if (Game* g = game())
      if (VfxManager* fx = g->vfxManager.Get()) fx->GetNPlayVfx(vfxName, transform().position(), Math::Identity(), 2.f);
  // CountEvent also checks the quest; the fallback only raises the stored counter.
  if (QuestManager* quests = QuestManager::Instance.Get())
    quests->CountEvent(specialRequirementKey);
  else
    data->IncreaseQuestSpecialRequirement(specialRequirementKey);
}

}  // namespace fs
