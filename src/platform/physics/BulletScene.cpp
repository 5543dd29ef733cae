/*
 * Mirrors colliders and rigid bodies into a Bullet world and carries poses both ways. Attach
 * decides whether a collider becomes part of a body's shape or gets a Bullet object of its own,
 * and RebuildBody assembles a body from its parts. SyncTransforms pushes moved transforms in, Step
 * simulates, and WriteBack returns the poses of awake dynamic bodies. Each Bullet object's user
 * pointer leads back to its entry, which the filters, the contact code and the queries rely on.
 * Bullet holds raw pointers to the shapes, so an object must let go of a shape before that shape
 * is rebuilt or freed.
 */
#include "platform/physics/BulletScene.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace fs {
namespace {

// Bullet's default margin; thin boxes get a smaller one so their rounded edges stay inside them.
constexpr float kMargin = 0.04f;
// Floor for box half extents and for sphere and capsule radii, so a collider scaled to nothing
// still gives Bullet a shape with some volume.
constexpr float kMinimumSize = 1e-4f;

// Keeps the order of the remaining items and does nothing when the item is absent, so callers need
// not check first.
template <class T>
void Erase(std::vector<T*>& v, T* item) {
  auto it = std::find(v.begin(), v.end(), item);
  if (it != v.end()) v.erase(it);
}

// The object that moves this one: the body's own, or for a standalone collider its owner, which is
// null when it is static.
GameObject* OwnerObject(BulletOwner* o) {
  if (o->isBody) return &static_cast<BodyEntry*>(o)->rigidbody->gameObject();
  return static_cast<ColliderEntry*>(o)->owner;
}

// The parts of a Bullet object that can touch: a standalone collider, or a body's solid parts.
struct Parts {
  ColliderEntry* const* items;
  size_t count;
};
// `single` is storage lent by the caller: for a standalone collider the result points at it, so it
// must outlive the result. For a body the result points into its parts list and goes stale when
// that list changes.
Parts PartsOf(BulletOwner* o, ColliderEntry*& single) {
  if (o->isBody) {
    auto* b = static_cast<BodyEntry*>(o);
    return {b->parts.data(), b->parts.size()};
  }
  single = static_cast<ColliderEntry*>(o);
  return {&single, 1};
}

// Empties the contact points but keeps the pair's algorithm, so the pair can collide again later.
// A pair that has not been through the narrow phase has no algorithm yet.
void ClearManifolds(btBroadphasePair& pair) {
  if (!pair.m_algorithm) return;
  btManifoldArray manifolds;
  pair.m_algorithm->getAllContactManifolds(manifolds);
  for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
}

}  // namespace

// ---- Bullet plumbing

// Broadphase: the structural rules, which change only when an object is rebuilt (and so re-added),
// and the layer matrix: a pair whose layers may not meet never enters the pair cache (a pile of
// pickups on a layer that ignores itself would otherwise keep tens of thousands of pairs that the
// near callback turns down every step). When layers start to meet (a layer change, the matrix
// widened) the pairs are looked for again (Repair).
struct BulletScene::Filter : btOverlapFilterCallback {
  explicit Filter(const BulletScene& s) : scene(s) {}
  const BulletScene& scene;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    BulletOwner* a = OwnerOf(static_cast<btCollisionObject*>(p0->m_clientObject));
    BulletOwner* b = OwnerOf(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (!a || !b) return false;
    // Without parts a body has only an empty shape, which can never give a contact.
    if (a->isBody && static_cast<BodyEntry*>(a)->parts.empty()) return false;
    if (b->isBody && static_cast<BodyEntry*>(b)->parts.empty()) return false;
    GameObject* oa = OwnerObject(a);
    GameObject* ob = OwnerObject(b);
    if (!oa && !ob) return false;  // two static colliders never meet
    if (oa == ob) return false;    // colliders moved together never meet
    ColliderEntry* sa = nullptr;
    ColliderEntry* sb = nullptr;
    Parts pa = PartsOf(a, sa);
    Parts pb = PartsOf(b, sb);
    // One permitted combination is enough, because the pair stands for two whole objects; the near
    // callback sorts out the individual parts.
    for (size_t i = 0; i < pa.count; ++i)
      for (size_t j = 0; j < pb.count; ++j)
        if (scene.LayersCollide(pa.items[i]->layer, pb.items[j]->layer)) return true;
    return false;
  }
};

// Carries the scene to NearCallback, which Bullet calls as a plain function with nothing but the
// dispatcher to find its way back.
class BulletScene::Dispatcher : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* configuration, BulletScene& owner)
      : btCollisionDispatcher(configuration), scene(owner) {}
  BulletScene& scene;
};

// Runs for each overlapping pair in the narrow phase. Verdict 0 skips the pair, 1 collides it as
// it is, and 2 collides it and then removes the points between parts that may not interact.
void BulletScene::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                               const btDispatcherInfo& info) {
  BulletScene& self = static_cast<Dispatcher&>(dispatcher).scene;
  auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  int verdict = MotorAgainstFixed(a, b) ? 0 : self.Classify(a, b);
  if (verdict == 0) {
    // The narrow phase would not refresh the pair's points: stale points would read as touching.
    ClearManifolds(pair);
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  if (verdict == 2) self.DropFilteredPoints(pair);
}

// A character motor moves by its own sweeps and keeps a skin width from solid colliders that do not
// move by simulation (static ones, kinematic bodies): the narrow phase between its capsule and those
// only finds points that never touch, so it is skipped. Triggers and dynamic bodies still meet the
// capsule (trigger events, bodies falling on it).
bool BulletScene::MotorAgainstFixed(const btCollisionObject* a, const btCollisionObject* b) {
  BulletOwner* oa = OwnerOf(a);
  BulletOwner* ob = OwnerOf(b);
  if (!oa || !ob) return false;
  auto motorCapsule = [](const BulletOwner* o) {
    if (o->isBody) return false;
    auto* e = static_cast<const ColliderEntry*>(o);
    return e->motor && !e->body && !e->trigger;
  };
  // A body is fixed when it is kinematic. A solid collider is fixed when nothing owns it or when
  // it belongs to a motor, so two motor capsules skip each other as well.
  auto fixedSolid = [](const BulletOwner* o) {
    if (o->isBody) return static_cast<const BodyEntry*>(o)->kinematic;
    auto* e = static_cast<const ColliderEntry*>(o);
    return !e->trigger && (!e->owner || (e->motor && !e->body));
  };
  return (motorCapsule(oa) && fixedSolid(ob)) || (motorCapsule(ob) && fixedSolid(oa));
}

// Compares the number of permitted part combinations with the total. A body of two parts against a
// single collider has two combinations: none allowed gives 0, both give 1, and just one gives 2. A
// body without parts has no combinations and gives 0.
int BulletScene::Classify(const btCollisionObject* a, const btCollisionObject* b) const {
  BulletOwner* oa = OwnerOf(a);
  BulletOwner* ob = OwnerOf(b);
  if (!oa || !ob) return 0;
  ColliderEntry* sa = nullptr;
  ColliderEntry* sb = nullptr;
  Parts pa = PartsOf(oa, sa);
  Parts pb = PartsOf(ob, sb);
  size_t allowed = 0;
  for (size_t i = 0; i < pa.count; ++i)
    for (size_t j = 0; j < pb.count; ++j) allowed += Interact(*pa.items[i], *pb.items[j]) ? 1 : 0;
  if (allowed == 0) return 0;
  return allowed == pa.count * pb.count ? 1 : 2;
}

void BulletScene::DropFilteredPoints(btBroadphasePair& pair) const {
  if (!pair.m_algorithm) return;
  btManifoldArray manifolds;
  pair.m_algorithm->getAllContactManifolds(manifolds);
  for (int m = 0; m < manifolds.size(); ++m) {
    btPersistentManifold* manifold = manifolds[m];
    // Runs backwards because removing a point moves the last one into its slot; going forwards
    // would skip that point.
    for (int j = manifold->getNumContacts() - 1; j >= 0; --j) {
      const btManifoldPoint& pt = manifold->getContactPoint(j);
      // The point's indices name the child shape on each side, in the order of the manifold's
      // bodies, which need not be the order of the pair's proxies.
      ColliderEntry* ea = EntryOf(manifold->getBody0(), pt.m_index0);
      ColliderEntry* eb = EntryOf(manifold->getBody1(), pt.m_index1);
      if (!ea || !eb || !Interact(*ea, *eb)) manifold->removeContactPoint(j);
    }
  }
}

// ---- construction

BulletScene::BulletScene(PhysicsWorld& physics) : _physics(physics) {
  // Every layer meets every other until the matrix is narrowed.
  std::fill(std::begin(layerMasks), std::end(layerMasks), 0xFFFFFFFFu);
  _filter = std::make_unique<Filter>(*this);
  _configuration = std::make_unique<btDefaultCollisionConfiguration>();
  _dispatcher = std::make_unique<Dispatcher>(_configuration.get(), *this);
  _dispatcher->setNearCallback(&NearCallback);
  _broadphase = std::make_unique<btDbvtBroadphase>();
  _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  _dynamics = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                        _configuration.get());
  _dynamics->setGravity(ToBt(_gravity));
  // Static objects get their bounds refreshed when they move (PlaceStandalone), not every step.
  _dynamics->setForceUpdateAllAabbs(false);
  // Installed while the world is still empty, since Bullet asks the filter at the moment a pair is
  // formed.
  _dynamics->getPairCache()->setOverlapFilterCallback(_filter.get());
}

BulletScene::~BulletScene() {
  // Components unregister before the world's modules go; whatever is left only needs its Bullet side.
  for (ColliderEntry* e : _colliders) {
    if (e->object) _dynamics->removeRigidBody(e->object.get());
    // Clears the back pointer so that the component does not keep the address of a freed entry.
    e->collider->_entry = nullptr;
  }
  for (BodyEntry* b : _bodies) {
    if (b->object) _dynamics->removeRigidBody(b->object.get());
    b->rigidbody->_entry = nullptr;
  }
  // Bodies go before colliders: a body's shape may be, or may contain, shapes that the collider
  // entries own.
  for (BodyEntry* b : _bodies) delete b;
  for (ColliderEntry* e : _colliders) delete e;
}

btCollisionDispatcher& BulletScene::dispatcher() { return *_dispatcher; }

void BulletScene::AddToWorld(btRigidBody& object) {
  // Explicit groups for every object: Bullet would put kinematic ones in the static group.
  _dynamics->addRigidBody(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
}

// ---- filters

bool BulletScene::Interact(const ColliderEntry& a, const ColliderEntry& b) const {
  if (!a.owner && !b.owner) return false;
  if (a.owner == b.owner) return false;
  if (!LayersCollide(a.layer, b.layer)) return false;
  // The flags spare the search when either side ignores nothing. Only a's list is read, so an
  // ignored pair has to be listed on both colliders for the answer not to depend on the argument
  // order.
  if (a.ignores && b.ignores) {
    const Handle hb = b.collider->handle();
    for (const Ref<Collider>& r : a.collider->_ignored)
      if (r.handle() == hb) return false;
  }
  return true;
}

// Refreshes the flag that Interact tests first. An unregistered collider needs nothing here, as
// AddCollider reads the list itself.
void BulletScene::IgnoresChanged(Collider& c) {
  if (c._entry) c._entry->ignores = !c._ignored.empty();
}

bool BulletScene::Reportable(const ColliderEntry& e, const QueryFilter& filter) const {
  const Collider& c = *e.collider;
  if (c.isTrigger() && !filter.includeTriggers) return false;
  // The layer number picks one bit of the mask: layer 3 passes a mask of 8. Masking with 31 keeps
  // the shift within the 32 bits.
  if (!((filter.layerMask >> (c.gameObject().layer() & 31)) & 1u)) return false;
  for (const Collider* i : filter.ignore)
    if (i == &c) return false;
  if (filter.ignoreHierarchy && c.transform().IsChildOf(&filter.ignoreHierarchy->transform())) return false;
  return true;
}

// In a compound the child index is the position in `parts`, an equality RebuildBody maintains. A
// body with a plain shape has one part and ignores the index. Null means that no collider can be
// named, and callers discard the contact or hit.
ColliderEntry* BulletScene::EntryOf(const btCollisionObject* object, int childIndex) {
  BulletOwner* o = OwnerOf(object);
  if (!o) return nullptr;
  if (!o->isBody) return static_cast<ColliderEntry*>(o);
  auto* b = static_cast<BodyEntry*>(o);
  if (b->compound) {
    if (childIndex < 0 || static_cast<size_t>(childIndex) >= b->parts.size()) return nullptr;
    return b->parts[static_cast<size_t>(childIndex)];
  }
  return b->parts.empty() ? nullptr : b->parts[0];
}

ColliderEntry* BulletScene::EntryOf(const Collider& collider) { return collider._entry; }

// Hashes the addresses of the transform and all its ancestors, in order. A change of parent
// anywhere above alters the key, so SyncTransforms can tell which colliders need a new search for
// a body or motor without looking through components.
uint64_t BulletScene::ChainKey(const Transform& transform) {
  uint64_t key = 1469598103934665603ull;
  for (const Transform* t = &transform; t; t = t->parent()) {
    key ^= reinterpret_cast<uintptr_t>(t);
    key *= 1099511628211ull;
  }
  return key;
}

// ---- colliders

void BulletScene::AddCollider(Collider& c) {
  if (c._entry) return;
  auto* e = new ColliderEntry;
  e->collider = &c;
  e->transform = &c.transform();
  e->id = c.GetInstanceID();
  e->handleIndex = c.handle().index;
  e->layer = c.gameObject().layer();
  e->trigger = c.isTrigger();
  e->ignores = !c._ignored.empty();
  e->index = _colliders.size();
  _colliders.push_back(e);
  c._entry = e;
  // The shape must exist before Attach, which builds the Bullet object or the body's shape around
  // it at once.
  BuildShape(*e);
  e->chainKey = ChainKey(*e->transform);
  // Forced, because a fresh entry has no body, no motor and is no part. That equals the result for
  // a static collider, so an unforced Attach would return without building anything.
  Attach(*e, true);
}

void BulletScene::RemoveCollider(Collider& c) {
  ColliderEntry* e = c._entry;
  if (!e) return;
  Detach(*e);
  size_t i = e->index;
  // Fills the gap with the last entry and corrects its index, so removal needs no search: taking
  // out slot 1 of 4 moves the entry from slot 3 to slot 1.
  if (i + 1 != _colliders.size()) {
    _colliders[i] = _colliders.back();
    _colliders[i]->index = i;
  }
  _colliders.pop_back();
  c._entry = nullptr;
  delete e;
}

void BulletScene::RebuildCollider(Collider& c) {
  ColliderEntry* e = c._entry;
  if (!e) return;
  // Out of its body first: the body must never point at a shape that is gone.
  Detach(*e);
  e->trigger = c.isTrigger();
  BuildShape(*e);
  // Detach has cleared the attachment, so a static collider would look unchanged; forcing makes it
  // get its object back.
  Attach(*e, true);
}

void BulletScene::BuildShape(ColliderEntry& e) {
  Collider& c = *e.collider;
  e.shapeScale = c.worldScale();
  // Released from the outside in: the scaled shape points at the tree, the tree at the arrays, and
  // the arrays at the vertex and index vectors.
  e.shape.reset();
  e.meshTree.reset();
  e.meshArrays.reset();
  switch (c.shape()) {
    case ColliderShape::Box: {
      Vector3 half = glm::max(static_cast<BoxCollider&>(c).worldHalfExtents(), Vector3(kMinimumSize));
      auto box = std::make_unique<btBoxShape>(ToBt(half));
      // The margin is at most a quarter of the smallest half extent: 0.05 gives 0.0125, while 0.16
      // or more gets the full 0.04.
      box->setMargin(std::min(kMargin, 0.25f * std::min({half.x, half.y, half.z})));
      e.shape = std::move(box);
      break;
    }
    case ColliderShape::Sphere:
      e.shape = std::make_unique<btSphereShape>(std::max(static_cast<SphereCollider&>(c).worldRadius(), kMinimumSize));
      break;
    case ColliderShape::Capsule: {
      auto& cap = static_cast<CapsuleCollider&>(c);
      float r = std::max(cap.worldRadius(), kMinimumSize);
      // Bullet wants only the straight part between the caps: height 2 with radius 0.5 gives 1.
      // When the caps alone exceed the height it stays at 0 and the capsule becomes a sphere.
      float h = std::max(cap.worldHeight() - 2.f * r, 0.f);
      if (cap.direction() == CapsuleCollider::X)
        e.shape = std::make_unique<btCapsuleShapeX>(r, h);
      else if (cap.direction() == CapsuleCollider::Z)
        e.shape = std::make_unique<btCapsuleShapeZ>(r, h);
      else
        e.shape = std::make_unique<btCapsuleShape>(r, h);
      break;
    }
    case ColliderShape::Mesh: {
      auto& mesh = static_cast<MeshCollider&>(c);
      if (mesh.triangleCount() == 0) break;  // nothing to touch until it gets a mesh
      // Bullet reads the mesh through raw pointers, so the entry keeps its own copies. These
      // vectors must not change while the shape exists, as a reallocation would leave the pointers
      // dangling.
      e.meshVertices = mesh.vertices();
      e.meshIndices.assign(mesh.indices().begin(), mesh.indices().end());
      btIndexedMesh part;
      part.m_numTriangles = mesh.triangleCount();
      part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(e.meshIndices.data());
      part.m_triangleIndexStride = 3 * sizeof(int);
      part.m_numVertices = static_cast<int>(e.meshVertices.size());
      part.m_vertexBase = reinterpret_cast<const unsigned char*>(e.meshVertices.data());
      part.m_vertexStride = sizeof(Vector3);
      part.m_indexType = PHY_INTEGER;
      part.m_vertexType = PHY_FLOAT;
      e.meshArrays = std::make_unique<btTriangleIndexVertexArray>();
      e.meshArrays->addIndexedMesh(part, PHY_INTEGER);
      e.meshTree = std::make_unique<btBvhTriangleMeshShape>(e.meshArrays.get(), true);
      // The tree holds the unscaled vertices and the wrapper applies the object's scale on top.
      e.shape = std::make_unique<btScaledBvhTriangleMeshShape>(e.meshTree.get(), ToBt(e.shapeScale));
      break;
    }
  }
}

// Gives the collider one of four forms: part of a body, follower of a body, kinematic object of a
// motor, or static object. Unless forced, it returns early when body, motor and part status are as
// before, so it is cheap to call after any change that might matter.
void BulletScene::Attach(ColliderEntry& e, bool force) {
  Collider& c = *e.collider;
  // The nearest enabled rigid body wins; without one, the nearest enabled motor.
  BodyEntry* body = nullptr;
  CharacterMotor* motor = nullptr;
  // The walk ends at the first object that has either, so a motor on a nearer object hides a body
  // further up. A Rigidbody without an entry is not registered and is passed over.
  for (Transform* t = &c.transform(); t && !body && !motor; t = t->parent()) {
    const auto& comps = t->gameObject().components();
    for (const auto& comp : comps)
      if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->_entry) {
        body = rb->_entry;
        break;
      }
    if (body) break;
    for (const auto& comp : comps)
      if (auto* m = dynamic_cast<CharacterMotor*>(comp.get()); m && m->_active) {
        motor = m;
        break;
      }
  }
  // Bullet keeps the flag for no contact response per object, not per child shape, so a trigger
  // inside a body would need its own object anyway. Triggers and meshes therefore follow the body
  // instead of joining it.
  bool part = body && !c.isTrigger() && c.shape() != ColliderShape::Mesh;
  if (!force && e.body == body && e.motor == motor && e.part == part) return;
  // Must come before the new links are stored, because Detach clears body, motor and owner.
  Detach(e);
  // Being switched off with its object: it leaves the simulation in a moment, build nothing.
  if (!c.gameObject().activeInHierarchy()) return;
  e.body = body;
  e.motor = motor;
  e.owner = body ? &body->rigidbody->gameObject() : motor ? &motor->gameObject() : nullptr;
  e.chainKey = ChainKey(*e.transform);
  if (part) {
    e.part = true;
    // Joins the list before the rebuild, which reads its shapes from there.
    body->parts.push_back(&e);
    RebuildBody(*body);
    return;
  }
  // A follower has its own kinematic object, placed from its transform. The body lists it so that
  // RemoveBody can find it a new attachment.
  if (body) {
    body->followers.push_back(&e);
    if (c.shape() == ColliderShape::Mesh && !body->rigidbody->isKinematic() && !e.warnedMesh) {
      e.warnedMesh = true;
      Log::Warning("'" + c.name() + "': a mesh collider cannot be part of the dynamic body of '" +
                   body->rigidbody->name() + "'; it only follows it");
    }
  }
  BuildStandalone(e, e.owner != nullptr);
}

void BulletScene::Detach(ColliderEntry& e) {
  if (BodyEntry* b = e.body) {
    if (e.part) {
      // Off the list first, so that the rebuilt body no longer points at this shape; callers may
      // then free or replace it.
      Erase(b->parts, &e);
      e.part = false;
      e.partIndex = -1;
      e.body = nullptr;
      RebuildBody(*b);
    } else {
      Erase(b->followers, &e);
    }
  }
  DropStandalone(e);
  e.part = false;
  e.partIndex = -1;
  e.body = nullptr;
  e.motor = nullptr;
  e.owner = nullptr;
}

// With mass 0 Bullet takes the object for static, so a kinematic one has to trade that flag for
// its own. A collider without a shape, such as a mesh with no triangles, gets no object at all.
void BulletScene::BuildStandalone(ColliderEntry& e, bool kinematic) {
  DropStandalone(e);
  if (!e.shape) return;
  btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, e.shape.get());
  e.object = std::make_unique<btRigidBody>(info);
  // The pointer is stored untyped, so it has to be converted to the base class first: reading it
  // back as a BulletOwner is valid only for that same address.
  e.object->setUserPointer(static_cast<BulletOwner*>(&e));
  int flags = e.object->getCollisionFlags();
  if (kinematic)
    flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
  else
    flags |= btCollisionObject::CF_STATIC_OBJECT;
  if (e.collider->isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  e.object->setCollisionFlags(flags);
  if (kinematic) e.object->forceActivationState(DISABLE_DEACTIVATION);
  // Placed before it is added, so it enters the broadphase with the right bounds.
  PlaceStandalone(e, true);
  AddToWorld(*e.object);
}

void BulletScene::DropStandalone(ColliderEntry& e) {
  if (!e.object) return;
  // Step dereferences the object of each entry in this list, so an entry must leave it before its
  // object goes.
  if (e.awakeStatic) {
    Erase(_awakeStatics, &e);
    e.awakeStatic = false;
  }
  _dynamics->removeRigidBody(e.object.get());
  e.object.reset();
}

void BulletScene::PlaceStandalone(ColliderEntry& e, bool teleport) {
  const Collider& c = *e.collider;
  // Remembers the matrix that was pushed; later syncs compare with it and skip a collider that has
  // not really moved.
  e.synced = c.transform().localToWorldMatrix();
  btTransform pose = ToBt(c.worldCenter(), c.worldRotation());
  btRigidBody& o = *e.object;
  o.setWorldTransform(pose);
  bool isStatic = o.isStaticObject();
  // A kinematic object keeps its last pose as the step's start, so Bullet gives it the speed of the move.
  if (teleport || isStatic) o.setInterpolationWorldTransform(pose);
  // Not in the world yet: adding it will work out the bounds.
  if (!o.getBroadphaseHandle()) return;
  // Bounds at once: queries before the next step must find it where it now is.
  _dynamics->updateSingleAabb(&o);
  if (isStatic) {
    // Awake for one step, so its pairs with sleeping bodies are refreshed (else they keep stale points).
    if (!e.awakeStatic) {
      e.awakeStatic = true;
      _awakeStatics.push_back(&e);
      o.forceActivationState(ACTIVE_TAG);
    }
  }
}

// ---- bodies

void BulletScene::AddBody(Rigidbody& rb) {
  if (rb._entry) return;
  auto* b = new BodyEntry;
  b->isBody = true;
  b->rigidbody = &rb;
  b->index = _bodies.size();
  _bodies.push_back(b);
  rb._entry = b;
  const Transform& t = rb.transform();
  // Both poses start equal, so blending between them shows no jump before the first step.
  b->previousPosition = b->currentPosition = t.position();
  b->previousRotation = b->currentRotation = t.rotation();
  // The body starts without parts. ReattachBelow then finds it through the entry set above and
  // moves the colliders in, rebuilding the body for each solid one.
  RebuildBody(*b);
  ReattachBelow(rb.gameObject());
  if (!rb._isKinematic) {
    // Applied last, because the first RebuildBody starts the object at rest. The factors remove
    // motion along frozen axes.
    b->object->setLinearVelocity(ToBt(rb._velocity) * b->object->getLinearFactor());
    b->object->setAngularVelocity(ToBt(rb._angularVelocity) * b->object->getAngularFactor());
  }
}

void BulletScene::RemoveBody(Rigidbody& rb) {
  BodyEntry* b = rb._entry;
  if (!b) return;
  if (b->object) {
    // Kept in the component, so that a body registered again later resumes with this motion in
    // AddBody.
    rb._velocity = FromBt(b->object->getLinearVelocity());
    rb._angularVelocity = FromBt(b->object->getAngularVelocity());
    _dynamics->removeRigidBody(b->object.get());
  }
  // The links are cut by hand, because Detach would rebuild the dying body once for each part. The
  // copy outlives the entry and names the colliders to attach anew.
  std::vector<ColliderEntry*> moved = b->parts;
  moved.insert(moved.end(), b->followers.begin(), b->followers.end());
  for (ColliderEntry* e : moved) {
    e->part = false;
    e->partIndex = -1;
    e->body = nullptr;
  }
  b->parts.clear();
  b->followers.clear();
  size_t i = b->index;
  if (i + 1 != _bodies.size()) {
    _bodies[i] = _bodies.back();
    _bodies[i]->index = i;
  }
  _bodies.pop_back();
  rb._entry = nullptr;
  delete b;
  // Only now, with the body's entry gone, does the search in Attach pass it by and find the next
  // body or motor above, if there is one.
  for (ColliderEntry* e : moved) Attach(*e, true);
}

btVector3 BulletScene::InertiaOf(const BodyEntry& b) const {
  float mass = b.rigidbody->_mass;
  btVector3 inertia(0.f, 0.f, 0.f);
  const btCollisionShape* shape = b.object ? b.object->getCollisionShape() : nullptr;
  // A solid cube of edge 1 has a sixth of its mass as inertia on each axis, so mass 3 gives 0.5.
  // Bullet reads zero inertia as infinite, which would stop a body without parts from ever
  // turning.
  if (!shape || b.parts.empty()) return btVector3(1.f, 1.f, 1.f) * (mass / 6.f);  // a unit cube's
  shape->calculateLocalInertia(mass, inertia);
  return inertia;
}

// Pose of a part relative to its body. The body's scale is applied to the offset but not stored,
// as the shapes are already scaled: a centre of (0, 0.5, 0) under scale 2 gives (0, 1, 0).
void BulletScene::PartPose(const ColliderEntry& e, const BodyEntry& b, Vector3& position, Quaternion& rotation) const {
  const Collider& c = *e.collider;
  const Transform& bt = b.rigidbody->transform();
  if (&c.gameObject() == &bt.gameObject()) {
    // Exact for the common case: no rounding may turn a plain shape into a compound one.
    position = Math::Scale(bt.lossyScale(), c.center());
    rotation = Math::Identity();
    return;
  }
  Quaternion inverse = Math::Inverse(bt.rotation());
  position = Math::Rotate(inverse, c.worldCenter() - bt.position());
  rotation = glm::normalize(inverse * c.worldRotation());
}

void BulletScene::RebuildBody(BodyEntry& b) {
  Rigidbody& rb = *b.rigidbody;
  btVector3 linear(0.f, 0.f, 0.f), angular(0.f, 0.f, 0.f);
  // Motion carries over only when the body was dynamic before and stays so; any other change
  // starts from rest.
  bool keepMotion = b.object && !b.kinematic && !rb._isKinematic;
  if (b.object) {
    linear = b.object->getLinearVelocity();
    angular = b.object->getAngularVelocity();
    // Taken out before the shape changes and added again at the end, which makes the broadphase
    // ask its filter about every pair afresh.
    _dynamics->removeRigidBody(b.object.get());
  }
  // The new shape first; the old compound goes only once nothing points at it.
  std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
  btCollisionShape* shape = nullptr;
  if (b.parts.empty()) {
    if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
    shape = b.empty.get();
  } else {
    for (ColliderEntry* p : b.parts) PartPose(*p, b, p->partPosition, p->partRotation);
    ColliderEntry& first = *b.parts[0];
    // A single collider centred on the body lends its own shape directly and saves the compound.
    // The comparison is exact, so even a tiny offset takes the compound path, which keeps it.
    bool plain = b.parts.size() == 1 && first.partPosition == Vector3(0.f) && first.partRotation == Math::Identity();
    if (plain) {
      first.partIndex = -1;
      shape = first.shape.get();
    } else {
      b.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.parts.size()));
      for (size_t i = 0; i < b.parts.size(); ++i) {
        ColliderEntry& p = *b.parts[i];
        // Equals the child's position in the compound, which EntryOf and SyncPart use to get from
        // one to the other.
        p.partIndex = static_cast<int>(i);
        b.compound->addChildShape(ToBt(p.partPosition, p.partRotation), p.shape.get());
      }
      shape = b.compound.get();
    }
  }
  const Transform& t = rb.transform();
  btTransform pose = ToBt(t.position(), t.rotation());
  if (!b.object) {
    // Mass 0 is only a start: ApplyBodySettings sets the real mass of a dynamic body once its
    // shape is known.
    btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, shape);
    b.object = std::make_unique<btRigidBody>(info);
    b.object->setUserPointer(static_cast<BulletOwner*>(&b));
  } else {
    b.object->setCollisionShape(shape);
  }
  oldCompound.reset();
  btRigidBody& o = *b.object;
  o.setWorldTransform(pose);
  o.setInterpolationWorldTransform(pose);
  b.synced = t.localToWorldMatrix();
  b.kinematic = rb._isKinematic;
  if (b.kinematic) {
    o.setMassProps(0.f, btVector3(0.f, 0.f, 0.f));
    o.setCollisionFlags((o.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                        btCollisionObject::CF_KINEMATIC_OBJECT);
    o.forceActivationState(DISABLE_DEACTIVATION);
    o.setLinearVelocity(btVector3(0.f, 0.f, 0.f));
    o.setAngularVelocity(btVector3(0.f, 0.f, 0.f));
  } else {
    o.setCollisionFlags(o.getCollisionFlags() &
                        ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT));
    o.forceActivationState(ACTIVE_TAG);
    o.setDeactivationTime(0.f);
    o.setLinearVelocity(keepMotion ? linear : btVector3(0.f, 0.f, 0.f));
    o.setAngularVelocity(keepMotion ? angular : btVector3(0.f, 0.f, 0.f));
  }
  ApplyBodySettings(b);
  if (!rb.gameObject().activeInHierarchy()) return;  // leaving with its object: stays out of the world
  AddToWorld(o);
}

void BulletScene::ApplyBodySettings(BodyEntry& b) {
  Rigidbody& rb = *b.rigidbody;
  btRigidBody& o = *b.object;
  RigidbodyConstraints c = rb._constraints;
  // A frozen axis gets factor 0, which cancels forces and impulses along it; a free one gets 1.
  auto axis = [c](uint32_t bit) { return (c & bit) ? 0.f : 1.f; };
  o.setLinearFactor(btVector3(axis(kFreezePositionX), axis(kFreezePositionY), axis(kFreezePositionZ)));
  o.setAngularFactor(btVector3(axis(kFreezeRotationX), axis(kFreezeRotationY), axis(kFreezeRotationZ)));
  o.setDamping(rb._linearDamping, rb._angularDamping);
  // A kinematic body keeps mass 0 and takes no gravity, so the rest does not apply.
  if (b.kinematic) return;
  o.setMassProps(rb._mass, InertiaOf(b));
  o.updateInertiaTensor();
  // The gravity force is mass times acceleration: set it after the mass.
  if (rb._useGravity) {
    o.setFlags(o.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    o.setGravity(ToBt(_gravity));
  } else {
    // The flag also keeps Bullet from handing the body the world's gravity when it is added or
    // when that gravity changes.
    o.setFlags(o.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    o.setGravity(btVector3(0.f, 0.f, 0.f));
  }
  // The factors act on new impulses only, so speed already present on a frozen axis is removed
  // here: (2, 3, 0) with Y frozen becomes (2, 0, 0).
  o.setLinearVelocity(o.getLinearVelocity() * o.getLinearFactor());
  o.setAngularVelocity(o.getAngularVelocity() * o.getAngularFactor());
}

void BulletScene::SetGravity(const Vector3& g) {
  _gravity = g;
  _dynamics->setGravity(ToBt(g));
  // Bullet updates only awake bodies; sleeping ones would wake with the old gravity.
  for (BodyEntry* b : _bodies)
    if (!b->kinematic && b->rigidbody->_useGravity) b->object->setGravity(ToBt(g));
}

// ---- attachment

void BulletScene::ReattachBelow(GameObject& root) {
  // Gathered first, so that no attachment is changed during the walk. The unforced Attach leaves
  // alone those whose body or motor is still the same.
  std::vector<ColliderEntry*> entries;
  root.transform().ForEachInHierarchy([&](Transform& t) {
    for (const auto& comp : t.gameObject().components())
      if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->_entry) entries.push_back(c->_entry);
  });
  for (ColliderEntry* e : entries) Attach(*e, false);
}

// ---- stepping

void BulletScene::SyncTransforms() {
  const bool reparented = Transform::hierarchyChanges() != _syncedHierarchy;
  // The counters are read before the work, so a change made during the pass still counts as new
  // for SyncForQueries.
  _syncedPoses = Transform::poseChanges();
  _syncedHierarchy = Transform::hierarchyChanges();
  for (size_t i = 0; i < _colliders.size(); ++i) {
    ColliderEntry& e = *_colliders[i];
    Collider& c = *e.collider;
    const Transform& t = *e.transform;
    if (e.layer != t.gameObject().layer()) {
      // Layers have no notification: the filters read this copy. Pairs the old layer kept out of
      // the broadphase are looked for again.
      e.layer = t.gameObject().layer();
      // A standalone collider has its own object and a part shares its body's; with neither there
      // are no pairs to look for.
      if (btCollisionObject* o = e.object ? e.object.get() : e.part && e.body ? e.body->object.get() : nullptr)
        Repair(*o);
    }
    if (reparented) {
      // It may have a new body or motor.
      uint64_t key = ChainKey(t);
      if (key != e.chainKey) {
        e.chainKey = key;
        Attach(e, false);
      }
    }
    if (t.version() == e.version) continue;  // not moved since it was pushed
    e.version = t.version();
    // Bullet shapes are built at their final size, so a new scale needs a new shape. The rebuild
    // also places it, hence nothing is left to do for this collider.
    if (glm::abs(t.lossyScale()) != e.shapeScale) {
      RebuildCollider(c);
      continue;
    }
    if (e.object) {
      // The version can rise without a new pose, or after SyncCollider has already pushed it; the
      // matrix decides. A part on the body's own object moves with the body, so only parts on
      // other objects can shift within it.
      if (t.localToWorldMatrix() != e.synced) PlaceStandalone(e, false);
    } else if (e.part && &c.gameObject() != &e.body->rigidbody->gameObject()) {
      SyncPart(e);
    }
  }
  for (BodyEntry* b : _bodies) {
    const Transform& t = b->rigidbody->transform();
    if (t.version() == b->version) continue;
    b->version = t.version();
    // A body that was rebuilt in the loop above already holds the current matrix, so this returns
    // at once.
    SyncBody(*b, false);
  }
}

void BulletScene::Repair(btCollisionObject& object) {
  auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
  // Without a proxy or a leaf the object is not in the broadphase tree, and pairs form when it is
  // added.
  if (!proxy || !proxy->leaf) return;
  // Every proxy whose volume meets this one's, as the broadphase itself would pair them (the filter
  // decides; a pair already there stays as it is).
  struct Overlaps : btBroadphaseAabbCallback {
    btDbvtProxy* self = nullptr;
    btOverlappingPairCache* pairs = nullptr;
    bool process(const btBroadphaseProxy* other) override {
      auto* o = const_cast<btBroadphaseProxy*>(other);
      if (o != self && Intersect(self->leaf->volume, static_cast<btDbvtProxy*>(o)->leaf->volume))
        pairs->addOverlappingPair(self, o);
      return true;
    }
  } overlaps;
  overlaps.self = proxy;
  overlaps.pairs = _dynamics->getPairCache();
  const btDbvtVolume& v = proxy->leaf->volume;
  _broadphase->aabbTest(v.Mins(), v.Maxs(), overlaps);
}

void BulletScene::LayerMatrixChanged(bool widened) {
  if (!widened) return;  // pairs that may no longer meet are turned down by the near callback
  btCollisionObjectArray& objects = _dynamics->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) Repair(*objects[i]);
}

// Compares two counters, so a run of queries with no movement in between costs almost nothing.
void BulletScene::SyncForQueries() {
  if (Transform::poseChanges() == _syncedPoses && Transform::hierarchyChanges() == _syncedHierarchy) return;
  SyncTransforms();
}

void BulletScene::SyncPart(ColliderEntry& e) {
  BodyEntry& b = *e.body;
  Vector3 p;
  Quaternion q;
  PartPose(e, b, p, q);
  if (p == e.partPosition && q == e.partRotation) return;
  e.partPosition = p;
  e.partRotation = q;
  // A compound can move one child and refresh its bounds. A plain shape has no offset to change,
  // so the body is rebuilt, now as a compound.
  if (b.compound)
    b.compound->updateChildTransform(e.partIndex, ToBt(p, q), true);
  else
    RebuildBody(b);
}

// Pushes a single collider without waiting for the full pass. One that is a part has no object of
// its own, so it is first placed within its body and then the body itself is pushed.
void BulletScene::SyncCollider(ColliderEntry& e, bool teleport) {
  if (e.object) {
    if (teleport || e.collider->transform().localToWorldMatrix() != e.synced) PlaceStandalone(e, teleport);
    return;
  }
  if (!e.part) return;
  if (&e.collider->gameObject() != &e.body->rigidbody->gameObject()) SyncPart(e);
  SyncBody(*e.body, teleport);
}

void BulletScene::SyncBody(BodyEntry& b, bool teleport) {
  const Transform& t = b.rigidbody->transform();
  const Matrix4& m = t.localToWorldMatrix();
  // Also ends here when the only change is the pose WriteBack stored, so simulated motion is not
  // mistaken for a move from outside.
  if (m == b.synced && !teleport) return;
  b.synced = m;
  btTransform pose = ToBt(t.position(), t.rotation());
  btRigidBody& o = *b.object;
  o.setWorldTransform(pose);
  if (o.getBroadphaseHandle()) _dynamics->updateSingleAabb(&o);
  if (b.kinematic && !teleport) return;  // Bullet turns the move into the body's speed for this step
  // Start and end of the step now coincide, so no speed is derived from the jump. A dynamic body
  // is also woken, since a sleeping one would hang at its new place.
  o.setInterpolationWorldTransform(pose);
  if (!b.kinematic) o.activate(true);
  b.previousPosition = b.currentPosition = t.position();
  b.previousRotation = b.currentRotation = t.rotation();
}

// Shifts the poses so that previous and current bracket this step, and notes each dynamic body's
// velocity before the solver alters it. The transforms are not read here, so moves must be synced
// beforehand.
void BulletScene::Step(float dt) {
  for (BodyEntry* b : _bodies) {
    b->previousPosition = b->currentPosition;
    b->previousRotation = b->currentRotation;
    if (!b->kinematic) b->velocityBeforeStep = FromBt(b->object->getLinearVelocity());
  }
  _dynamics->stepSimulation(dt, 0, dt);
  // These statics were awake for this one step only; clearing the mark lets the next move wake
  // them again.
  for (ColliderEntry* e : _awakeStatics) {
    e->awakeStatic = false;
    e->object->forceActivationState(ISLAND_SLEEPING);
  }
  _awakeStatics.clear();
  WriteBack();
}

void BulletScene::WriteBack() {
  for (BodyEntry* b : _bodies) {
    Transform& t = b->rigidbody->transform();
    // For a kinematic body the transform is the source, so the pose is read from it and not
    // written.
    if (b->kinematic) {
      b->currentPosition = t.position();
      b->currentRotation = t.rotation();
      continue;
    }
    // A sleeping body has not moved; leaving its transform alone avoids needless syncs of
    // everything below it.
    if (!b->object->isActive()) continue;
    const btTransform& pose = b->object->getWorldTransform();
    b->currentPosition = FromBt(pose.getOrigin());
    b->currentRotation = FromBt(pose.getRotation());
    t.SetPositionAndRotation(b->currentPosition, b->currentRotation);
    b->synced = t.localToWorldMatrix();
  }
}

// ---- queries

namespace {

// Whether a query may report anything of this Bullet object (a body: any of its parts).
bool MayReport(const BulletScene& scene, const btCollisionObject* object, const QueryFilter& filter) {
  BulletOwner* o = BulletScene::OwnerOf(object);
  if (!o) return false;
  if (!o->isBody) return scene.Reportable(*static_cast<ColliderEntry*>(o), filter);
  for (ColliderEntry* p : static_cast<BodyEntry*>(o)->parts)
    if (scene.Reportable(*p, filter)) return true;
  return false;
}

// Gathers ray hits in one of two ways. For the closest hit, the returned fraction shortens the ray
// so that Bullet skips what lies beyond. For all hits, the ray keeps its length and each collider
// keeps only its nearest hit, even when several triangles are struck.
struct RayCallback : btCollisionWorld::RayResultCallback {
  struct Found {
    ColliderEntry* entry;
    float fraction;
    btVector3 normal;
  };
  RayCallback(const BulletScene& s, const QueryFilter& f, bool a) : scene(s), filter(f), all(a) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return MayReport(scene, static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a compound Bullet passes the child's index in this field; a plain convex shape gives no
    // information, hence -1.
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderEntry* e = BulletScene::EntryOf(r.m_collisionObject, child);
    // Returning the fraction unchanged discards the hit and lets the ray go on to what lies
    // behind.
    if (!e || !scene.Reportable(*e, filter)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (!all) {
      m_closestHitFraction = r.m_hitFraction;
      m_collisionObject = r.m_collisionObject;
      best = {e, r.m_hitFraction, n};
      return r.m_hitFraction;
    }
    auto it = std::find_if(hits.begin(), hits.end(), [e](const Found& f) { return f.entry == e; });
    if (it == hits.end())
      hits.push_back({e, r.m_hitFraction, n});
    else if (r.m_hitFraction < it->fraction)
      *it = {e, r.m_hitFraction, n};
    return m_closestHitFraction;
  }

  const BulletScene& scene;
  const QueryFilter& filter;
  bool all;
  Found best{nullptr, 1.f, btVector3(0.f, 0.f, 0.f)};
  std::vector<Found> hits;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
  OverlapCallback(const BulletScene& s, const QueryFilter& f, const btCollisionObject* q)
      : scene(s), filter(f), query(q) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return MayReport(scene, static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet can also report points that are still apart; only a distance of 0 or less counts as
    // an overlap.
    if (cp.getDistance() > 0.f) return 0.f;
    // The query may come as either of the two objects, so it is recognised by address to choose
    // the other side and its child index.
    bool queryFirst = w0->getCollisionObject() == query;
    const btCollisionObject* other = queryFirst ? w1->getCollisionObject() : w0->getCollisionObject();
    ColliderEntry* e = BulletScene::EntryOf(other, queryFirst ? index1 : index0);
    if (!e || !scene.Reportable(*e, filter)) return 0.f;
    if (std::find(found.begin(), found.end(), e->collider) == found.end()) found.push_back(e->collider);
    return 0.f;
  }

  const BulletScene& scene;
  const QueryFilter& filter;
  const btCollisionObject* query;
  std::vector<Collider*> found;
};

}  // namespace

bool BulletScene::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, const QueryFilter& filter,
                          bool all, std::vector<RaycastHit>& out) {
  return Raycast(origin, direction, maxDistance, filter, all, &out, nullptr);
}

bool BulletScene::RaycastClosest(const Vector3& origin, const Vector3& direction, float maxDistance,
                                 const QueryFilter& filter, RaycastHit& hit) {
  return Raycast(origin, direction, maxDistance, filter, false, nullptr, &hit);
}

// Into `out` (every hit or the closest), or the closest into `closest` without a list.
bool BulletScene::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, const QueryFilter& filter,
                          bool all, std::vector<RaycastHit>* out, RaycastHit* closest) {
  float length = Math::Magnitude(direction);
  // Written as negated comparisons so that NaN fails them too.
  if (!(length > 1e-12f) || !(maxDistance >= 0.f) || _colliders.empty()) return false;
  Vector3 dir = direction / length;
  float reach = maxDistance;
  if (!std::isfinite(reach)) {
    // An endless ray ends past the far side of everything (a shorter ray keeps the distances precise).
    btVector3 lo, hi;
    _broadphase->getBroadphaseAabb(lo, hi);
    Vector3 centre = FromBt((lo + hi) * 0.5f);
    reach = Math::Distance(origin, centre) + 0.5f * FromBt(hi - lo).length() + 1.f;
  }
  btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
  RayCallback cb(*this, filter, all);
  _dynamics->rayTest(from, to, cb);
  auto toHit = [&](const RayCallback::Found& f) {
    RaycastHit h;
    h.collider = f.entry->collider;
    // The fraction is relative to the ray as cast: 0.25 of a reach of 40 is a distance of 10,
    // whatever the length of `direction`.
    h.distance = f.fraction * reach;
    h.point = origin + dir * h.distance;
    Vector3 n = Math::Normalized(FromBt(f.normal));
    // Turned to face the ray, so a triangle struck from behind still reports a normal towards the
    // origin.
    h.normal = Math::Dot(n, dir) > 0.f ? -n : n;
    return h;
  };
  if (!all) {
    if (!cb.best.entry) return false;
    if (closest) *closest = toHit(cb.best);
    if (out) out->push_back(toHit(cb.best));
    return true;
  }
  if (!out) return false;
  for (const auto& f : cb.hits) out->push_back(toHit(f));
  std::sort(out->begin(), out->end(), [](const RaycastHit& a, const RaycastHit& b) {
    // Equal distances fall back to the instance id, so the order does not depend on how Bullet
    // visited the objects.
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->GetInstanceID() < b.collider->GetInstanceID();
  });
  return !out->empty();
}

void BulletScene::OverlapSphere(const Vector3& center, float radius, const QueryFilter& filter,
                                std::vector<Collider*>& out) {
  if (!(radius >= 0.f) || !std::isfinite(radius) || _colliders.empty()) return;
  // A radius of 0 is accepted and becomes the minimum size, which serves as a point test.
  btSphereShape sphere(std::max(radius, kMinimumSize));
  btCollisionObject query;
  query.setCollisionShape(&sphere);
  query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
  OverlapCallback cb(*this, filter, &query);
  _dynamics->contactTest(&query, cb);
  out = std::move(cb.found);
  // Sorted by id, because Bullet's visiting order follows its tree and may differ between equal
  // scenes.
  std::sort(out.begin(), out.end(), [](Collider* a, Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
}

}  // namespace fs
