/*
 * Runs an element badge from its delayed appearance to its pickup. Start hides it and shrinks it
 * to nothing, then SetUpBadge grows it back and makes it touchable. Interact, reached by the
 * player's touch or as a registered operation, stores the unlock, wakes the map's zone controller
 * and switches the badge off.
 */
#include "elements/BadgeElement.h"

#include "core/DataManager.h"
#include "core/Game.h"
#include "core/Map.h"
#include "elements/ProjectileMover.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace fs {

FS_COMPONENT(BadgeElement) {
  type.Base<OVBehaviour>()
      .Field("canRotate", &BadgeElement::canRotate)
      .Field("rotationSpeed", &BadgeElement::rotationSpeed)
      .Field("canFloat", &BadgeElement::canFloat)
      .Field("floatAltitude", &BadgeElement::floatAltitude)
      .Field("floatDuartion", &BadgeElement::floatDuartion)
      .Field("meshRend", &BadgeElement::meshRend)
      .Field("col", &BadgeElement::col)
      .Field("element", &BadgeElement::element)
      .Operation("Interact", &BadgeElement::Interact);
}

void BadgeElement::Start() {
  // A collider assigned in data wins; otherwise the one on this object is used.
  if (!col) col = gameObject().GetComponent<Collider>();
  // Hidden and out of reach until it has appeared, whatever the template says.
  if (MeshRenderer* m = meshRend.Get()) m->SetEnabled(false);
  if (Collider* c = col.Get()) c->SetEnabled(false);
  Transform& t = transform();
  // Saved before the scale is zeroed, because SetUpBadge grows the badge back to this size.
  _initScale = t.localScale();
  t.SetLocalScale(Vec3::zero);
  // Swings without end between the starting height and floatAltitude above it: from y 2 with an
  // altitude of 0.5, between 2 and 2.5.
  if (canFloat)
    Tweens::MoveY(t, t.position().y + floatAltitude, floatDuartion).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  InvokeCallback(kAppearDelay, [this] { SetUpBadge(); });
}

void BadgeElement::Update() {
  if (canRotate) transform().Rotate(Vec3::up, rotationSpeed * Time::deltaTime(), Space::Self);
}

void BadgeElement::SetUpBadge() {
  // The collider comes on only when the growth has finished, so the badge cannot be picked up by
  // touch before that.
  Tweens::Scale(transform(), _initScale, kGrowSeconds).SetEase(Ease::OutBack).OnComplete([this] {
    if (MeshRenderer* m = meshRend.Get()) m->SetEnabled(true);
    if (Collider* c = col.Get()) c->SetEnabled(true);
  });
}

void BadgeElement::OnTriggerEnter(Collider& other) {
  // A corpse carries the player's tag too: only the player's own colliders pick the badge up.
  if (!other.CompareTag("Player") || !ProjectileMover::BelongsToPlayer(other)) return;
  Interact();
}

void BadgeElement::Interact() {
  // Several player colliders can touch the badge, and the operation can call this too; only the
  // first call counts.
  if (_picked) return;
  _picked = true;
  if (DataManager* d = dataManager()) d->SetElementUnlocked(element);
  // For "Frost" the test stops at the name, so no zone is activated and nothing is logged.
  if (element != "Frost" && !ActivateMapZone())
    Log::Info("BadgeElement '" + gameObject().name() + "': the map has no zone controller to activate");
  gameObject().SetActive(false);
}

bool BadgeElement::ActivateMapZone() {
  Game* g = game();
  Map* map = g ? g->map.Get() : nullptr;
  if (!map) return false;
  // Finds the controller by its registered name, so this code needs no include of its type.
  // Inactive children are searched too, and the first ZoneController decides: if it has no
  // callable ActivateZone, the search ends with false.
  for (Component* c : map->gameObject().GetComponentsInChildren<Component>(true)) {
    const TypeDesc* d = Registry::ForComponent(c->type());
    if (!d || d->name != "ZoneController") continue;
    const OperationDesc* op = d->FindOperation("ActivateZone");
    if (!op || !op->call) return false;
    op->call(*c, {});
    return true;
  }
  return false;
}

}  // namespace fs
