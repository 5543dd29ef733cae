#pragma once
// SpellManager: casts the charged element (a child of the player). The attack press while charged
// (LaunchSpell) starts the element's cast animation (wind casts at once); the animation's release
// frame calls ThrowSpell, which creates the spell, launches it and discharges the player. Each spell
// reads its own stored level when it is launched.
#include "core/OVBehaviour.h"
#include "elements/ElementType.h"
#include "platform/math/Math.h"

namespace fs {

class ElementManager;
class GameObject;
class PlayerTPS;

class SpellManager : public OVBehaviour {
 public:
  static constexpr float kFireAhead = 5.f, kSpellHeight = 2.f;
  static constexpr float kWindSize = 3.f;

  void Awake() override;  // hears the cast animations' "ThrowSpell"

  void LaunchSpell();  // the attack press while charged
  void ThrowSpell();   // the cast animation's release frame

 private:
  PlayerTPS* Owner() const;
  ElementManager* Elements() const;
  GameObject* Create(const char* name, const Vector3& position, const Quaternion& rotation, Transform* parent,
                     float size);
};

}  // namespace fs
