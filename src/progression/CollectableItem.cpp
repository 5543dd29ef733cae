/*
 * A material pickup that idles by floating and turning, then hands its item to CollectableManager.
 * The float is a tween and the turn is done in Update, so each has its own stop when the base
 * starts collecting.
 */
#include "progression/CollectableItem.h"

#include "core/DataManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Transform.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerTPS.h"
#include "progression/CollectableManager.h"
#include "world/PopupFeedback.h"

namespace fs {

FS_COMPONENT(CollectableItem) {
  type.Base<Collectable>()
      .Field("itemType", &CollectableItem::itemType)
      .Field("amount", &CollectableItem::amount)
      .Field("canRotate", &CollectableItem::canRotate)
      .Field("rotationSpeed", &CollectableItem::rotationSpeed)
      .Field("canFloat", &CollectableItem::canFloat)
      .Field("floatAltitude", &CollectableItem::floatAltitude)
      .Field("floatDuartion", &CollectableItem::floatDuartion);
}

void CollectableItem::Start() {
  if (canFloat)
    Tweens::LocalMoveY(transform(), transform().localPosition().y + floatAltitude, floatDuartion)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo);
}

void CollectableItem::Update() {
  // Scaled by the frame time, so the speed is per second at any frame rate. StopAnimations cannot
  // end this turn, hence the collecting() test.
  if (canRotate && !collecting()) transform().Rotate(Vec3::up, rotationSpeed * Time::deltaTime(), Space::World);
}

// Left running, the endless float would fight the base's jump over the same position.
void CollectableItem::StopAnimations() { Tweens::Kill(&transform()); }

void CollectableItem::OnCollected(PlayerTPS& p) {
  if (CollectableManager* items = CollectableManager::Instance.Get()) items->SaveItem(itemType, amount, true);
  CollectText("+ 1 " + ItemName(itemType));
  Effect("PickUpLoot", p.transform().position(), &p.transform(), kLootFxSize, false);
  // Optional; it runs after SaveItem and before the base destroys this object.
  if (collectedAction) collectedAction();
  PopupFeedback::ShowForFirstMaterial();  // the first material ever: the feedback pop-up
}

}  // namespace fs
