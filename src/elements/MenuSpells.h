#pragma once
// MenuSpells: the spells overview, which shows the available elements. While it shows, the player
// does not move; each opening hides the lock covers of every available element.
#include <vector>

#include "core/OVBehaviour.h"

namespace fs {

class SpellUnlockSlot;

class MenuSpells : public OVBehaviour {
 public:
  // ---- designer fields
  std::vector<Ref<SpellUnlockSlot>> spellUnlockSlots;

  // ---- life cycle
  void OnEnable() override;
  void OnDisable() override;  // the player moves again
};

}  // namespace fs
