#pragma once
// ThunderBolt: the thunder spell's bolt. It flies straight along its forward axis at `speed`, its model
// `_bolt` spinning half a turn every 0.25 s, for at most 5 s. The first living enemy it touches takes
// `damage`, is stunned for `timeStun` and starts the spell's chain; the bolt is then gone.
#include "core/OVBehaviour.h"

namespace fs {

class Rigidbody;
class ThunderSpell;

class ThunderBolt : public OVBehaviour {
 public:
  static constexpr float kLifetime = 5.f;
  static constexpr float kSpinSeconds = 0.25f, kSpinDegrees = 180.f;
  static constexpr float kStrikeEffectSize = 25.f;

  // ---- designer fields
  Ref<Transform> _bolt;  // the visible model that spins

  // ---- state (set by the cast)
  float damage = 0.f, timeStun = 0.f, speed = 15.f;
  Ref<ThunderSpell> thunderSpell;
  Ref<Rigidbody> _rb;
  bool _once = false;  // it has struck

  // ---- life cycle
  void Start() override;        // body, spin, life timer
  void FixedUpdate() override;  // velocity = forward x speed (while speed is not 0)

  // ---- contacts
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace fs
