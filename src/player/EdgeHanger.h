#pragma once
// EdgeHanger: a trigger volume at a ledge. When the registered player's body is inside it more than
// `hangDepth` below the volume's origin (the ledge's top), the player hangs: it cannot act, except
// that the jump button stays usable. A hang always ends, and the end gives full control back:
// - a jump press climbs: the player is put on `climbPoint` (the volume's origin when unset);
// - leaving the volume lets go;
// - any placement of the player (a map load, a portal, a respawn) ends it.
#include "core/OVBehaviour.h"

namespace fs {

class Collider;
class PlayerTPS;
class Transform;

class EdgeHanger : public OVBehaviour {
 public:
  // ---- designer fields
  float hangDepth = 2;        // how far below the origin the player must be to catch the ledge
  Ref<Transform> climbPoint;  // where a jump from the hang puts the player; none: the origin

  // ---- state
  bool _hanging = false;

  // ---- life cycle
  void OnDisable() override;  // a hanger switched off or destroyed lets go

  // ---- contacts
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  // ---- the hang
  void Climb();    // the jump press: on top of the ledge, control back
  void Release();  // let go where the player is, control back

  // The hanger the player hangs from, or null.
  static EdgeHanger* Current();
  // Ends any hang without moving the player (placements call this).
  static void ReleaseAny();

 private:
  static bool IsPlayerBody(const Collider& other);
  void StartHang(PlayerTPS& p);
  static inline Ref<EdgeHanger> _current;
};

}  // namespace fs
