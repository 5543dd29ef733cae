#pragma once
// WindKickSpell: the whirlwind kick of the wind spell ("KickWind", under the player's hips). Every
// living enemy staying in its trigger volume takes `baseDamage` in every physics step and is knocked
// away from the kick; "Fist1".."Fist4" sound at most every 0.3 s. Its `tornado` child, once activated,
// leaves the player's hierarchy and follows the kick; the four-way bursts throw four "CardinalTornado"
// spells out to the player's right, left, back and front every 2 s.
// The travelling tornado is a spell piece of its own: a wind current riding it (lift) belongs to the
// world's current component, which the template's `tornado` child may carry.
#include "elements/Spell.h"

namespace fs {

class GameObject;

class WindKickSpell : public Spell {
 public:
  static constexpr float kSoundEvery = 0.3f;
  static constexpr float kBurstEvery = 2.f;
  static constexpr float kCardinalSize = 8.f;
  static constexpr float kTornadoVolume = 0.25f, kTornadoDistance = 150.f;
  static constexpr float kCardinalVolume = 0.5f, kCardinalPitch = 1.2f, kCardinalDistance = 50.f;
  static constexpr float kEjectForward = 1.f, kEjectUp = 1.f;

  // ---- designer fields
  Ref<GameObject> tornado;  // the travelling tornado, inactive until activated

  // ---- state
  bool _tornado = false;
  bool _cardinalTornado = false;
  float tornadoTimer = 0.f;
  float soundTimer = 0.f;
  Ref<Transform> _player;  // where the four-way tornadoes start
  int bursts = 0;          // four-way bursts so far

  // ---- life cycle
  void Update() override;  // the travelling tornado follows; the four-way bursts

  // ---- contacts
  void OnTriggerStay(Collider& other) override;

  // ---- tornadoes
  void ActivateTornado();
  void KillTornado();
  void CardinalTornado();  // turns the four-way bursts on
  void SpawnTornados();
};

}  // namespace fs
