#pragma once
// BadgeElement: a floating element badge in the world (dropped by a zone's boss). It appears 2 s after
// it is placed, growing in 1.2 s; only then can it be seen and picked up. The player picking it up
// unlocks its element ("Element_" + `element`, stored at once); any element but Frost also activates
// the map's zone controller when the map has one. Only the player's own body picks it up.
#include <string>

#include "core/OVBehaviour.h"
#include "platform/math/Math.h"

namespace fs {

class Collider;
class MeshRenderer;

class BadgeElement : public OVBehaviour {
 public:
  static constexpr float kAppearDelay = 2.f, kGrowSeconds = 1.2f;

  // ---- designer fields
  bool canRotate = false;
  float rotationSpeed = 50.f;  // degrees per second about its own up axis
  bool canFloat = false;
  float floatAltitude = 1.f;
  float floatDuartion = 1.f;     // seconds of one way up (or down)
  Ref<MeshRenderer> meshRend;    // hidden until the badge has appeared
  Ref<Collider> col;             // off until the badge has appeared (unset: the badge's own collider)
  std::string element = "Wind";  // "Wind", "Water", "Thunder" or "Frost"

  // ---- state
  Vector3 _initScale{1.f};
  bool _picked = false;

  // ---- life cycle
  void Start() override;   // shrinks to nothing, floats, appears 2 s later
  void Update() override;  // turns while canRotate

  // ---- contacts
  void OnTriggerEnter(Collider& other) override;

  // ---- operations
  void SetUpBadge();  // grows back to its placed size, then can be seen and picked up
  void Interact();    // unlock, zone, gone

  // The zone controller under the current map, activated through its "ActivateZone" operation; false
  // when the map has none.
  static bool ActivateMapZone();
};

}  // namespace fs
