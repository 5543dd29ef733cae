/*
 * Runs the physics of a world by handing the work to two parts it owns: the Bullet scene, which
 * holds bodies, colliders and the layer masks, and the contact tracker, which scans after a step
 * and delivers later. The constructor hooks both into the world's phases. Queries first push moved
 * transforms into the scene, except the one meant for drawing. Layer names are kept here, the
 * collision matrix in the scene.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/BulletScene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace fs {

// Both parts receive *this while it is still being built. Members are set up in declaration order,
// so _layerNames and _steps do not exist yet, and the constructors of the parts must not use them.
// Destruction runs the other way: the tracker goes before the scene.
PhysicsWorld::PhysicsWorld(World& world)
    : _world(world), _scene(std::make_unique<BulletScene>(*this)), _contacts(std::make_unique<ContactTracker>(*this)) {
  _layerNames[0] = "Default";
  // The step length is read from the clock on each run, so a changed fixedDeltaTime counts from
  // the next step. Both systems capture this, so they must not run once this object is gone.
  world.AddSystem(Phase::Physics, 0, [this] { Simulate(_world.clock().fixedDeltaTime); });
  world.AddSystem(Phase::Contacts, 0, [this] { DeliverContacts(); });
}

// Defined here because the header only forward-declares BulletScene and ContactTracker, and
// unique_ptr needs the complete types to delete them.
PhysicsWorld::~PhysicsWorld() = default;

// ---- settings

Vector3 PhysicsWorld::gravity() const { return _scene->gravity(); }
void PhysicsWorld::SetGravity(const Vector3& g) { _scene->SetGravity(g); }

// ---- layers

bool PhysicsWorld::CheckLayer(int layer, const char* what) const {
  if (layer >= 0 && layer < kLayerCount) return true;
  Log::Warning(std::string(what) + ": layer " + std::to_string(layer) + " is out of range 0-31; nothing changed");
  return false;
}

const std::string& PhysicsWorld::LayerToName(int layer) const {
  // Static, so the returned reference stays valid after the call.
  static const std::string none;
  return layer >= 0 && layer < kLayerCount ? _layerNames[static_cast<size_t>(layer)] : none;
}

int PhysicsWorld::NameToLayer(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  // When two layers share a name, the lower index wins.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (_layerNames[static_cast<size_t>(i)] == name) return i;
  return -1;
}

void PhysicsWorld::SetLayerName(int layer, std::string name) {
  if (!CheckLayer(layer, "SetLayerName")) return;
  _layerNames[static_cast<size_t>(layer)] = std::move(name);
}

// Keeps the matrix symmetric by writing both rows: ignoring layers 8 and 10 clears bit 10 of
// masks[8] and bit 8 of masks[10].
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!CheckLayer(a, "IgnoreLayerCollision") || !CheckLayer(b, "IgnoreLayerCollision")) return;
  uint32_t* masks = _scene->layerMasks;
  if (ignore) {
    masks[a] &= ~(1u << b);
    masks[b] &= ~(1u << a);
  } else {
    // Must be read before the bits are set, or it would be false every time. It is true only when
    // the pair was ignored until now.
    bool widened = !((masks[a] >> b) & 1u);
    masks[a] |= 1u << b;
    masks[b] |= 1u << a;
    _scene->LayerMatrixChanged(widened);
  }
}

// A layer out of range gives false here and in LayersCollide too, so the two are opposites only
// for valid layers.
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return !_scene->LayersCollide(a, b);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
  return _scene->LayersCollide(a, b);
}

uint32_t PhysicsWorld::LayerCollisionMask(int layer) const {
  return layer >= 0 && layer < kLayerCount ? _scene->layerMasks[layer] : 0u;
}

// ---- pair ignores

void PhysicsWorld::IgnoreCollision(Collider& a, Collider& b, bool ignore) {
  if (&a == &b) return;
  auto set = [ignore](Collider& self, Collider& other) {
    auto& list = self._ignored;
    // Removes dead references and any earlier entry for the other collider first. Ignoring a pair
    // twice therefore leaves one entry, and ignore = false needs no further step.
    std::erase_if(list, [&](const Ref<Collider>& r) { return !r || r.Get() == &other; });
    if (ignore) list.emplace_back(&other);
  };
  set(a, b);
  set(b, a);
  BulletScene::IgnoresChanged(a);
  BulletScene::IgnoresChanged(b);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
  // Looking through one list is enough, since IgnoreCollision writes the pair into both.
  for (const Ref<Collider>& r : a._ignored)
    if (r.Get() == &b) return true;
  return false;
}

// ---- queries

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                           const QueryFilter& filter) {
  _scene->SyncForQueries();
  return RaycastAsSimulated(origin, direction, hit, maxDistance, filter);
}

bool PhysicsWorld::RaycastAsSimulated(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                                      float maxDistance, const QueryFilter& filter) {
  return _scene->RaycastClosest(origin, direction, maxDistance, filter, hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 const QueryFilter& filter) {
  _scene->SyncForQueries();
  std::vector<RaycastHit> out;
  _scene->Raycast(origin, direction, maxDistance, filter, true, out);
  return out;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, const QueryFilter& filter) {
  _scene->SyncForQueries();
  std::vector<Collider*> out;
  _scene->OverlapSphere(center, radius, filter, out);
  return out;
}

Vector3 PhysicsWorld::ClosestPoint(const Collider& collider, const Vector3& point) {
  return collider.ClosestPoint(point);
}

// ---- stepping

void PhysicsWorld::SyncTransforms() { _scene->SyncTransforms(); }

void PhysicsWorld::Simulate(float dt) {
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (!(dt > 0.f)) return;
  // The order matters: the step must see transforms moved by code, and the scan must see the
  // result of the step. Callbacks wait for DeliverContacts, so they do not run in the middle of a
  // step.
  _scene->SyncTransforms();
  _scene->Step(dt);
  _contacts->Scan();
  ++_steps;
}

void PhysicsWorld::DeliverContacts() { _contacts->Deliver(); }

float PhysicsWorld::InterpolationAlpha() const {
  const Clock& c = _world.clock();
  // Without a usable step length the latest pose is taken, which also avoids a division by zero.
  // Otherwise 0.005 s accumulated of a 0.02 s step gives 0.25.
  if (!(c.fixedDeltaTime > 0.f)) return 1.f;
  return std::clamp(static_cast<float>(c.fixedAccumulator / c.fixedDeltaTime), 0.f, 1.f);
}

// ---- counters

size_t PhysicsWorld::colliderCount() const { return _scene->colliders().size(); }
size_t PhysicsWorld::bodyCount() const { return _scene->bodies().size(); }
size_t PhysicsWorld::contactCount() const { return _contacts->count(); }

}  // namespace fs
