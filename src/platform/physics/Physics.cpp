/*
 * Static shorthands that look up the current world's PhysicsWorld on each call and pass their
 * arguments on. No state is kept here, so the same call reaches a different simulation once the
 * current world changes. ClosestPoint alone looks up no world, since the collider it is given is
 * enough.
 */
#include "platform/physics/Physics.h"

#include "platform/runtime/World.h"

namespace fs {

// The other calls get their world here, so a change to how it is chosen belongs in this line.
PhysicsWorld& Physics::world() { return World::Current().GetModule<PhysicsWorld>(); }

Vector3 Physics::gravity() { return world().gravity(); }
void Physics::SetGravity(const Vector3& g) { world().SetGravity(g); }

const std::string& Physics::LayerToName(int layer) { return world().LayerToName(layer); }
int Physics::NameToLayer(std::string_view name) { return world().NameToLayer(name); }
void Physics::SetLayerName(int layer, std::string name) { world().SetLayerName(layer, std::move(name)); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { world().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return world().GetIgnoreLayerCollision(a, b); }

void Physics::IgnoreCollision(Collider& a, Collider& b, bool ignore) { world().IgnoreCollision(a, b, ignore); }
bool Physics::GetIgnoreCollision(const Collider& a, const Collider& b) { return world().GetIgnoreCollision(a, b); }

// The return value tells whether something was hit; the details come back through `hit`.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      const QueryFilter& filter) {
  return world().Raycast(origin, direction, hit, maxDistance, filter);
}
// Hits are returned in the order the world gives them; nothing is sorted here.
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            const QueryFilter& filter) {
  return world().RaycastAll(origin, direction, maxDistance, filter);
}
std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, const QueryFilter& filter) {
  return world().OverlapSphere(center, radius, filter);
}
Vector3 Physics::ClosestPoint(const Collider& collider, const Vector3& point) {
  return PhysicsWorld::ClosestPoint(collider, point);
}

}  // namespace fs
