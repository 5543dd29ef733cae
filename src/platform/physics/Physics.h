#pragma once
// Physics: the game's entry to the physics of the world being run (World::Current()): layers, the
// layer collision matrix, pair ignores and queries. Every call forwards to that world's PhysicsWorld.
#include <string>
#include <string_view>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace fs {

class Physics {
 public:
  static constexpr uint32_t kAllLayers = QueryFilter::kAllLayers;
  static constexpr float kInfinity = PhysicsWorld::kInfinity;

  // ---- settings
  static Vector3 gravity();
  static void SetGravity(const Vector3& gravity);

  // ---- layers
  static const std::string& LayerToName(int layer);
  static int NameToLayer(std::string_view name);
  static void SetLayerName(int layer, std::string name);
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  // ---- pair ignores
  static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  static bool GetIgnoreCollision(const Collider& a, const Collider& b);

  // ---- queries
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      const QueryFilter& filter = {});
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity, const QueryFilter& filter = {});
  static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, const QueryFilter& filter = {});
  static Vector3 ClosestPoint(const Collider& collider, const Vector3& point);

  // The physics of the world being run.
  static PhysicsWorld& world();
};

}  // namespace fs
