/*
 * Turns a matching element into an interaction with the linked item, then shows the slab as lit.
 * The charged player standing on it and a spell's hit both lead to Fire, which calls the item and
 * then SlabActivation. The slab also listens to the item's `activated`, so an interaction made
 * elsewhere lights it as well. Once lit, `_onceActivated` closes the player and spell routes,
 * while the item's event stays connected.
 */
#include "world/ElementSlab.h"

#include "combat/TriggerDamageApply.h"
#include "core/Game.h"
#include "core/GameEffects.h"
#include "elements/ElementManager.h"
#include "platform/physics/Collider.h"
#include "platform/publisher/OVManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Image.h"
#include "player/PlayerTPS.h"
#include "presentation/SoundManager.h"
#include "world/ElementHits.h"
#include "world/InteractableItem.h"

namespace fs {

FS_COMPONENT(ElementSlab) {
  type.Base<OVBehaviour>()
      .Field("elementType", &ElementSlab::elementType)
      .Field("item", &ElementSlab::item)
      .Field("baseMaterials", &ElementSlab::baseMaterials)
      .Field("emissionMaterials", &ElementSlab::emissionMaterials)
      .Field("vfxs", &ElementSlab::vfxs)
      .Field("elements", &ElementSlab::elements)
      .Field("iElement", &ElementSlab::iElement)
      .Field("_matSlab", &ElementSlab::_matSlab)
      .Field("hitReach", &ElementSlab::hitReach)
      .Operation("SlabActivation", &ElementSlab::SlabActivation);
}

int ElementSlab::LookIndex(ElementType type) {
  switch (type) {
    case ElementType::fire: return 0;
    case ElementType::wind: return 1;
    case ElementType::water: return 2;
    default: return -1;
  }
}

void ElementSlab::Start() {
  const int look = LookIndex(elementType);
  if (look >= 0) {
    _emissionMaterial = look;
    ActivateVfx(look);
    if (Image* icon = iElement.Get()) {
      if (look < static_cast<int>(elements.size()))
        icon->SetSprite(elements[look]);
      else
        Log::Warning("ElementSlab " + name() + ": no element icon at index " + std::to_string(look) + ".");
    }
  }
  // Lit whenever the item is interacted, by this slab or by anything else; added once, removed on
  // destruction (and dropped with this object in any case).
  if (InteractableItem* it = item.Get()) {
    // Kept apart from `item`, so that OnDestroy removes the listener from the object that received
    // it even if `item` has been reassigned.
    _listenedItem = item;
    _itemListener = it->activated.AddListener(&gameObject(), [this] { SlabActivation(); });
  }
  world().GetModule<ElementHits>().onHit.AddListener(&gameObject(), [this](const ElementHit& h) { OnElementHit(h); });
}

void ElementSlab::OnDestroy() {
  if (InteractableItem* it = _listenedItem.Get()) it->activated.RemoveListener(_itemListener);
  if (ElementHits* hits = world().FindModule<ElementHits>()) hits->onHit.RemoveListeners(&gameObject());
  OVBehaviour::OnDestroy();
}

// Polled rather than tested on entry, so a player who takes on the right element while already
// standing here still lights the slab. SlabActivation clears `_playerStepOn`, which ends the
// polling.
void ElementSlab::Update() {
  if (!_playerStepOn) return;
  PlayerTPS* p = player<PlayerTPS>();
  ElementManager* em = p ? p->elementManager.Get() : nullptr;
  if (!em || em->currentElementType != elementType) return;
  Fire();
}

void ElementSlab::Fire() {
  InteractableItem* it = item.Get();
  if (!it) return;
  Ref<ElementSlab> self(this);
  it->Interaction();
  // The item's interaction may have ended this slab (a map load it caused).
  if (self) SlabActivation();
}

void ElementSlab::OnElementHit(const ElementHit& hit) {
  // The test for none keeps a slab without an element from matching a hit whose type was left at
  // its default.
  if (_onceActivated || hit.type != elementType || elementType == ElementType::none) return;
  if (!isActiveAndEnabled()) return;
  // The two reaches add up: with hitReach 6 and a hit radius of 4, a blast centred 10 units away
  // counts and one at 10.5 does not.
  if (Math::Distance(hit.at, transform().position()) > hitReach + hit.radius) return;
  Fire();
}

void ElementSlab::OnTriggerEnter(Collider& other) {
  if (!TriggerDamageApply::IsPlayerBody(other)) return;
  // Counted on a lit slab too, so that entries and exits stay balanced.
  ++_bodiesOn;
  if (!_onceActivated) _playerStepOn = true;
}

void ElementSlab::OnTriggerExit(Collider& other) {
  if (!TriggerDamageApply::IsPlayerBody(other)) return;
  // With two player colliders inside, the first exit leaves 1 and the player still counts as
  // standing here; the second clears the flag. The count is kept from going below zero, which
  // would upset later entries.
  if (_bodiesOn > 0) --_bodiesOn;
  if (_bodiesOn == 0) _playerStepOn = false;
}

void ElementSlab::SlabActivation() {
  // Set here and not in Fire, so that lighting through the item's event also shuts out later steps
  // and hits.
  _onceActivated = true;
  _playerStepOn = false;
  ++activations;
  OVManager* ov = ovManager();
  if (SoundManager* sound = ov ? ov->soundManager.Get() : nullptr)
    sound->MultiSourceManager("Footstep", "ActivationSlab", 1.f, 1.f);
  if (MeshRenderer* mesh = _matSlab.Get()) {
    // An index without a lit material only logs a warning; the slab counts as lit all the same and
    // its effects still play.
    if (_emissionMaterial >= 0 && _emissionMaterial < static_cast<int>(emissionMaterials.size()))
      mesh->material() = emissionMaterials[_emissionMaterial];
    else
      Log::Warning("ElementSlab " + name() + ": no lit look at index " + std::to_string(_emissionMaterial) + ".");
  }
  SwitchFX();
}

void ElementSlab::SwitchFX() {
  Game* g = game();
  GameEffects* vfx = g ? GameEffects::Of(g) : nullptr;
  if (!vfx) return;
  // A slab without children passes a null anchor to the effects below.
  Transform* anchor = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
  const Vector3 at = transform().position();
  const Quaternion none = Math::Identity();
  const Quaternion flat = Math::Euler(-90.f, 0.f, 0.f);
  switch (elementType) {
    case ElementType::water:
      if (GameObject* fx = vfx->GetNPlayVfxCustomParent("WaterFlat", at, none, anchor, 50.f))
        fx->transform().SetLocalRotation(flat);
      break;
    case ElementType::wind:
      // The local position set on the returned effect replaces the spawn point given here.
      if (GameObject* fx =
              vfx->GetNPlayVfxCustomParent("TornadoLoop", at + Vector3(0.f, 2.f, 0.f), none, anchor, 100.f))
        fx->transform().SetLocalPosition(Vector3(0.f, -235.f, 0.f));
      break;
    case ElementType::fire:
      // The burst goes under the trash container, while the torch hangs on the slab's anchor. `g`
      // cannot be null here, since `vfx` is found only through a game.
      if (GameObject* fx =
              vfx->GetNPlayVfxCustomParent("NovaFire", at + Vector3(0.f, 2.f, 0.f), none, g->trash.Get(), 2.f))
        fx->transform().SetLocalRotation(flat);
      if (GameObject* fx = vfx->GetNPlayVfxCustomParent("FireTorch", at, none, anchor, 300.f))
        fx->transform().SetLocalRotation(flat);
      break;
    default: break;
  }
}

// An index that matches no entry, such as -1, switches every effect off.
void ElementSlab::ActivateVfx(int index) {
  for (size_t i = 0; i < vfxs.size(); ++i)
    if (GameObject* o = vfxs[i].Get()) o->SetActive(static_cast<int>(i) == index);
}

}  // namespace fs
