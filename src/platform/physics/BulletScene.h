#pragma once
// BulletScene: the Bullet side of a PhysicsWorld (internal to the physics module; the only place,
// with the files that include this header, where Bullet types appear).
//
// Every simulated collider has a ColliderEntry. A solid collider that a rigid body moves is a part
// of the body's btRigidBody (its shape, or a child of the body's compound shape); every other
// collider is a standalone btRigidBody of mass 0: static, or kinematic when a body or a character
// motor moves it (triggers of a body, mesh colliders, a motor's capsule). All objects join the world
// with explicit collision groups: Bullet would put kinematic objects in the static group, where
// static triggers could never see them. Which pairs may touch is decided by our own filters:
//   - broadphase (structure): never two static colliders, never two colliders moved by the same
//     body or motor;
//   - near phase (every step, so run-time changes act at the next step): the layer matrix and pair
//     ignores; a filtered pair's contact points are cleared so it reads as not touching;
//   - compound bodies are filtered per part, by dropping the contact points of filtered parts.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"
#include "platform/physics/QueryFilter.h"

namespace fs {

class CharacterMotor;
class Collider;
class GameObject;
class PhysicsWorld;
class Rigidbody;
class Transform;
struct BodyEntry;

// What a Bullet object's user pointer points at.
struct BulletOwner {
  bool isBody = false;
};

struct ColliderEntry : BulletOwner {
  Collider* collider = nullptr;
  Transform* transform = nullptr;  // the collider's (hot data kept here: the filters run per pair per step)
  int id = 0;                      // the collider's instance number
  uint32_t handleIndex = 0;        // the collider's handle slot
  int layer = 0;                   // its object's layer, read at every sync
  bool trigger = false;
  bool ignores = false;                     // has pair ignores
  BodyEntry* body = nullptr;                // the rigid body that moves it
  CharacterMotor* motor = nullptr;          // the motor that moves it when no body does
  GameObject* owner = nullptr;              // the body's or the motor's object; null: static
  std::unique_ptr<btCollisionShape> shape;  // sizes times the object's scale
  std::unique_ptr<btTriangleIndexVertexArray> meshArrays;
  std::unique_ptr<btBvhTriangleMeshShape> meshTree;  // unscaled; `shape` scales it
  std::vector<Vector3> meshVertices;                 // copies that the mesh tree points into
  std::vector<int> meshIndices;
  std::unique_ptr<btRigidBody> object;  // standalone object; null when it is a part of its body
  bool part = false;                    // a solid part of its body's shape
  int partIndex = -1;                   // index in the body's compound shape, -1 otherwise
  Matrix4 synced{0.f};                  // standalone: the world matrix pushed last
  Vector3 partPosition{0.f};            // part: pose relative to the body
  Quaternion partRotation{1.f, 0.f, 0.f, 0.f};
  Vector3 shapeScale{1.f};
  uint64_t chainKey = 0;          // the transform's parent chain when attached
  uint64_t version = UINT64_MAX;  // the transform's version at the last sync (none yet)
  size_t index = 0;               // position in BulletScene's collider list
  bool awakeStatic = false;       // a static object woken for one step after it moved
  bool warnedMesh = false;

  bool isStatic() const { return owner == nullptr; }
};

struct BodyEntry : BulletOwner {
  Rigidbody* rigidbody = nullptr;
  std::unique_ptr<btRigidBody> object;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btEmptyShape> empty;
  std::vector<ColliderEntry*> parts;      // solid colliders, in compound order
  std::vector<ColliderEntry*> followers;  // standalone colliders it moves
  Matrix4 synced{0.f};                    // the object's world matrix pushed or written last
  Vector3 previousPosition{0.f}, currentPosition{0.f};
  Quaternion previousRotation{1.f, 0.f, 0.f, 0.f}, currentRotation{1.f, 0.f, 0.f, 0.f};
  Vector3 velocityBeforeStep{0.f};
  uint64_t version = UINT64_MAX;  // the transform's version at the last sync (none yet)
  size_t index = 0;
  bool kinematic = false;  // as built
};

class BulletScene {
 public:
  explicit BulletScene(PhysicsWorld& physics);
  ~BulletScene();
  BulletScene(const BulletScene&) = delete;
  BulletScene& operator=(const BulletScene&) = delete;

  // ---- colliders
  void AddCollider(Collider& collider);
  void RemoveCollider(Collider& collider);
  void RebuildCollider(Collider& collider);  // size, centre or trigger flag changed

  // ---- bodies
  void AddBody(Rigidbody& body);
  void RemoveBody(Rigidbody& body);
  void RebuildBody(BodyEntry& body);        // parts or the kinematic flag changed
  void ApplyBodySettings(BodyEntry& body);  // mass, gravity, damping, constraints

  // ---- attachment
  // A rigid body or a motor on `root` was enabled or disabled: colliders at and below it re-attach.
  void ReattachBelow(GameObject& root);

  // ---- stepping
  // Pushes the transforms that moved since the last sync (by their versions) into the simulation;
  // re-attaches colliders whose parent chain may have changed. Once per step.
  void SyncTransforms();
  // Before a query: the same, but only when some transform moved or re-parented since the last sync.
  void SyncForQueries();
  // One collider (and the body it is part of) at once; a teleport gives a kinematic object no speed.
  void SyncCollider(ColliderEntry& entry, bool teleport);
  void Step(float dt);
  Vector3 gravity() const { return _gravity; }
  void SetGravity(const Vector3& g);

  // ---- filters
  bool LayersCollide(int a, int b) const { return (layerMasks[a & 31] >> (b & 31)) & 1u; }
  // After layerMasks changed; `widened` when some pair of layers now meets that did not.
  void LayerMatrixChanged(bool widened);
  // The collider's pair ignores changed.
  static void IgnoresChanged(Collider& collider);
  // Whether two simulated colliders may touch (structure, layers, pair ignores).
  bool Interact(const ColliderEntry& a, const ColliderEntry& b) const;
  // Whether a query with this filter may report the collider.
  bool Reportable(const ColliderEntry& e, const QueryFilter& filter) const;
  // The collider behind a Bullet object and a compound child index (-1 for none).
  static ColliderEntry* EntryOf(const btCollisionObject* object, int childIndex);
  static ColliderEntry* EntryOf(const Collider& collider);  // null while not simulated
  static BulletOwner* OwnerOf(const btCollisionObject* object) {
    return static_cast<BulletOwner*>(object->getUserPointer());
  }

  // ---- queries
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, const QueryFilter& filter, bool all,
               std::vector<struct RaycastHit>& out);
  // The closest hit only, without a list (nothing allocated).
  bool RaycastClosest(const Vector3& origin, const Vector3& direction, float maxDistance, const QueryFilter& filter,
                      struct RaycastHit& hit);
  void OverlapSphere(const Vector3& center, float radius, const QueryFilter& filter, std::vector<Collider*>& out);

  // ---- access
  btDiscreteDynamicsWorld& dynamics() { return *_dynamics; }
  btCollisionDispatcher& dispatcher();
  const std::vector<ColliderEntry*>& colliders() const { return _colliders; }
  const std::vector<BodyEntry*>& bodies() const { return _bodies; }
  PhysicsWorld& physics() { return _physics; }

  uint32_t layerMasks[32];  // bit b of layerMasks[a]: layers a and b collide

 private:
  struct Filter;
  class Dispatcher;
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  static bool MotorAgainstFixed(const btCollisionObject* a, const btCollisionObject* b);
  // 0: no part of the pair may touch, 1: all may, 2: some may (compound bodies).
  int Classify(const btCollisionObject* a, const btCollisionObject* b) const;
  void DropFilteredPoints(btBroadphasePair& pair) const;

  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, const QueryFilter& filter, bool all,
               std::vector<struct RaycastHit>* out, struct RaycastHit* closest);
  void Attach(ColliderEntry& e, bool force);
  // Looks again for the broadphase pairs of an object whose layers may now meet others.
  void Repair(btCollisionObject& object);
  void Detach(ColliderEntry& e);
  void BuildShape(ColliderEntry& e);
  void BuildStandalone(ColliderEntry& e, bool kinematic);
  void DropStandalone(ColliderEntry& e);
  void PlaceStandalone(ColliderEntry& e, bool teleport);
  void PartPose(const ColliderEntry& e, const BodyEntry& b, Vector3& position, Quaternion& rotation) const;
  void SyncBody(BodyEntry& b, bool teleport);
  void SyncPart(ColliderEntry& e);  // a part on a child object: its pose relative to the body
  btVector3 InertiaOf(const BodyEntry& b) const;
  void WriteBack();
  void AddToWorld(btRigidBody& object);
  static uint64_t ChainKey(const Transform& t);

  PhysicsWorld& _physics;
  std::unique_ptr<Filter> _filter;  // outlives the world that points at it
  std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
  std::unique_ptr<Dispatcher> _dispatcher;
  std::unique_ptr<btDbvtBroadphase> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
  std::vector<ColliderEntry*> _colliders;  // owned
  std::vector<BodyEntry*> _bodies;         // owned
  std::vector<ColliderEntry*> _awakeStatics;
  Vector3 _gravity{0.f, -9.81f, 0.f};
  uint64_t _syncedPoses = UINT64_MAX;      // Transform::poseChanges() at the last sync
  uint64_t _syncedHierarchy = UINT64_MAX;  // Transform::hierarchyChanges() at the last sync
};

// Conversions between our maths and Bullet's.
inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace fs
