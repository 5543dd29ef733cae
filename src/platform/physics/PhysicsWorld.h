#pragma once
// PhysicsWorld: the simulation of one world (World::GetModule<PhysicsWorld>()). Each fixed step it
// pushes moved transforms into the simulation, steps it once by the fixed step, writes the dynamic
// bodies' poses back (Phase::Physics), then delivers contact callbacks (Phase::Contacts). It also
// holds the 32 named layers, the layer collision matrix, pair ignores and the scene queries.
// Game code usually goes through the Physics facade, which reaches the current world's one.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/QueryFilter.h"
#include "platform/physics/RaycastHit.h"

namespace fs {

class BulletScene;
class Collider;
class ContactTracker;
class World;

class PhysicsWorld {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(World& world);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // ---- settings
  Vector3 gravity() const;
  void SetGravity(const Vector3& gravity);  // (0, -9.81, 0) at first

  // ---- layers (0 is "Default"; others are unnamed until named)
  const std::string& LayerToName(int layer) const;  // "" for an unnamed or out-of-range layer
  int NameToLayer(std::string_view name) const;     // -1 when no layer has that name
  void SetLayerName(int layer, std::string name);   // out of range: refused with a warning
  // Run-time changes of the matrix take effect from the next step, for bodies and character motors.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  bool LayersCollide(int a, int b) const;
  uint32_t LayerCollisionMask(int layer) const;  // bit n set: `layer` collides with layer n

  // ---- pair ignores (kept while either collider is disabled; gone with either collider)
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool GetIgnoreCollision(const Collider& a, const Collider& b) const;

  // ---- queries (see the moved transforms at once; trigger volumes only when the filter asks)
  // Closest hit along the ray within maxDistance; false when nothing is hit or the direction is zero.
  bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
               const QueryFilter& filter = {});
  // The same against the simulation as the last step or query left it, without pushing transforms
  // moved since: what drawing asks, so that a frame drawn or not never changes the simulation (when
  // moved transforms are pushed changes the broadphase, and so the order of contacts).
  bool RaycastAsSimulated(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                          float maxDistance = kInfinity, const QueryFilter& filter = {});
  // Every collider the ray meets (its nearest hit each), nearest first.
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                                     const QueryFilter& filter = {});
  // Every collider touching or inside the sphere, each once, in creation order.
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, const QueryFilter& filter = {});
  // The closest point on the collider to `point` (the point itself when inside).
  static Vector3 ClosestPoint(const Collider& collider, const Vector3& point);

  // ---- stepping (the world's systems call these once per fixed step; tests and benchmarks may)
  void SyncTransforms();    // pushes transforms moved by code into the simulation
  void Simulate(float dt);  // SyncTransforms, one step of dt, dynamic poses back to the transforms
  void DeliverContacts();   // enter, stay and exit of the last step
  // Where the current frame lies between the last two fixed steps, in [0, 1].
  float InterpolationAlpha() const;

  // ---- counters for tests and benchmarks
  size_t colliderCount() const;
  size_t bodyCount() const;
  size_t contactCount() const;  // touching collider pairs after the last step
  uint64_t stepCount() const { return _steps; }

  // ---- the module's own parts
  BulletScene& scene() { return *_scene; }
  ContactTracker& contacts() { return *_contacts; }
  World& world() { return _world; }

 private:
  bool CheckLayer(int layer, const char* what) const;

  World& _world;
  std::unique_ptr<BulletScene> _scene;
  std::unique_ptr<ContactTracker> _contacts;
  std::array<std::string, kLayerCount> _layerNames;
  uint64_t _steps = 0;
};

}  // namespace fs
