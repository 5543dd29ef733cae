#pragma once
// Spell: the base of the spells cast from a charged element. `baseDamage` is designer-set; a spell
// without its own cast does nothing when launched.
#include "core/OVBehaviour.h"

namespace fs {

class Transform;

class Spell : public OVBehaviour {
 public:
  // ---- designer fields
  float baseDamage = 0.f;

  // Casts the spell from the player (its position, facing and stored level).
  virtual void SetUpAndLaunch(Transform& player) { (void)player; }
  virtual void UseSpell() {}
};

}  // namespace fs
