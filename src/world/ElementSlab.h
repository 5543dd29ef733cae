#pragma once
// ElementSlab: a slab on the ground that wants one element. The player standing on it while charged
// with that element lights it and interacts its item; a spell of that element landing on it does
// the same (ElementHits). Any other element does nothing. Once lit it stays lit (its lit look and its
// activation effects), ignores the player, and lights again whenever its item is interacted by any
// other route (another slab, a binding).
//
// Looks: fire, wind and water slabs pick their look index 0, 1, 2 (idle effect `vfxs[i]`, icon
// `elements[i]`, lit material `emissionMaterials[i]`); thunder and frost slabs use index 0 with no idle
// effect, no icon and no activation effect, so they carry their own lit look at index 0.
#include <string>
#include <vector>

#include "core/OVBehaviour.h"
#include "elements/ElementType.h"
#include "platform/render/Material.h"
#include "platform/runtime/Event.h"

namespace fs {

class Image;
class InteractableItem;
class MeshRenderer;
struct ElementHit;

class ElementSlab : public OVBehaviour {
 public:
  static constexpr float kDefaultHitReach = 6.f;

  // ---- designer fields
  ElementType elementType = ElementType::none;
  Ref<InteractableItem> item;
  std::vector<Material> baseMaterials;      // unlit looks
  std::vector<Material> emissionMaterials;  // lit looks, by look index
  std::vector<Ref<GameObject>> vfxs;        // idle effects, one per look index
  std::vector<std::string> elements;        // element icons (sprite names), by look index
  Ref<Image> iElement;
  Ref<MeshRenderer> _matSlab;         // the mesh that shows the slab's look
  float hitReach = kDefaultHitReach;  // how far from the slab's centre a spell's hit counts

  // ---- state
  bool _onceActivated = false;
  bool _playerStepOn = false;
  int _emissionMaterial = 0;  // look index
  int activations = 0;        // SlabActivation runs (not persisted)

  // ---- life cycle
  void Start() override;   // look index, idle effect and icon; listens to the item and to spells
  void Update() override;  // the charged player on the slab interacts the item
  void OnDestroy() override;

  // ---- physics
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // ---- operations
  void SlabActivation();        // lit: sound, lit look, activation effects
  void SwitchFX();              // the activation effects of the element
  void ActivateVfx(int index);  // only vfxs[index] shows
  // The look index of an element: fire 0, wind 1, water 2; -1 for the others (index 0, no idle set-up).
  static int LookIndex(ElementType type);
  // A spell's hit: the slab's own element within reach interacts the item, as stepping on it does.
  void OnElementHit(const ElementHit& hit);

 private:
  void Fire();  // interact the item, then light up
  int _bodiesOn = 0;
  ListenerId _itemListener = 0;
  Ref<InteractableItem> _listenedItem;
};

}  // namespace fs
