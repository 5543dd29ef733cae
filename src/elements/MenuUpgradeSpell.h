#pragma once
// MenuUpgradeSpell: the spell maker's screen, one SpellSlot per available element. It opens from the
// spell maker (Show) and, until the spell maker stands in the world, with the developer key "U" while
// playing (which also closes it). Every opening shows the slots of the elements now available and
// refreshes them; the close button plays "ButtonBack" and hides the screen.
#include "core/OVBehaviour.h"
#include "platform/resources/Registry.h"

namespace fs {

class Button;
class GameObject;

class MenuUpgradeSpell : public OVBehaviour {
 public:
  static inline Ref<MenuUpgradeSpell> Instance;
  static constexpr const char* kDeveloperKey = "U";

  // ---- designer fields
  TemplateRef<GameObject> getSpell;  // one cost row (carries a SpellRequirementRow)
  Ref<Button> bClose;
  Ref<GameObject> screen;  // the panel shown and hidden

  // ---- life cycle
  void Awake() override;  // the instance
  void Start() override;  // the close button, the developer key

  // ---- operations
  void Show();
  void Hide();
  bool shown() const;
  void RefreshAllSlots();
};

}  // namespace fs
