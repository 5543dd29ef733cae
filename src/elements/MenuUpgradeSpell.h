#pragma once
// MenuUpgradeSpell: the spell maker's screen, one SpellSlot per available element. It opens from the
// spell maker's "yes" (the character action "SpellMaker", or Show). Every opening shows the slots of
// the elements now available and refreshes them; the close button plays "ButtonBack" and hides the
// screen.
#include "core/OVBehaviour.h"
#include "platform/resources/Registry.h"

namespace fs {

class Button;
class GameObject;

class MenuUpgradeSpell : public OVBehaviour {
 public:
  static inline Ref<MenuUpgradeSpell> Instance;

  // ---- designer fields
  TemplateRef<GameObject> getSpell;  // one cost row (carries a SpellRequirementRow)
  Ref<Button> bClose;
  Ref<GameObject> screen;  // the panel shown and hidden

  // ---- life cycle
  void Awake() override;  // the instance
  void Start() override;  // the close button, the spell maker's action
  void OnDestroy() override;

  // ---- operations
  void Show();
  void Hide();
  bool shown() const;
  void RefreshAllSlots();
};

}  // namespace fs
