#pragma once
// SpellUnlockSlot: one element on the spells overview: its lock covers (`toDesactivate`) are hidden once
// the element is available (`isDefault`, or its "Element_" + `spellName` is stored).
#include <string>
#include <vector>

#include "core/OVBehaviour.h"

namespace fs {

class GameObject;

class SpellUnlockSlot : public OVBehaviour {
 public:
  // ---- designer fields
  std::string spellName;   // "Fire", "Wind", "Water", "Thunder" or "Frost"
  bool isDefault = false;  // available without an unlock
  std::vector<Ref<GameObject>> toDesactivate;

  bool Available() const;
  void Refresh();  // hides the lock covers of an available element
};

}  // namespace fs
