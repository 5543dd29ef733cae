#include "platform/physics/CharacterMotor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/BulletScene.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMotorSystem.h"
#include "platform/physics/ICharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace fs {

// A collision found during an update, told to the controller at its end.
struct MotorReport {
  Ref<Collider> collider;
  Vector3 normal;
  Vector3 point;
  bool ground;
};

struct MotorState {
  Ref<CapsuleCollider> capsule;
  ICharacterController* controller = nullptr;
  Ref<Object> controllerObject;  // when the controller is an engine object: tells when it is gone
  bool controllerIsObject = false;
  std::unique_ptr<btCapsuleShape> shape;  // upright, for the sweeps
  float radius = -1.f;
  float height = -1.f;
  btCollisionObject query;  // the capsule for overlap tests (never in the world)
  Ref<Collider> ground;
  Vector3 syncedPosition{0.f};  // the transform's pose after the motor's last write
  Quaternion syncedRotation{1.f, 0.f, 0.f, 0.f};
  bool warnedCapsule = false;
  bool warnedVelocity = false;
  // Buffers one update borrows and gives back empty, so that steps do not allocate.
  std::vector<MotorReport> reports;
  std::vector<const ColliderEntry*> rejected;
};

namespace {

constexpr Vector3 kUp = Vec3::up;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Vector3 Horizontal(const Vector3& v) { return v - kUp * Math::Dot(v, kUp); }

// Removes the part of v that goes into the plane of normal n.
Vector3 Clip(const Vector3& v, const Vector3& n) {
  float into = Math::Dot(v, n);
  return into < 0.f ? v - n * into : v;
}

// The direction along a surface that keeps v's heading (seen from above), at v's full length.
Vector3 AlongSurface(const Vector3& v, const Vector3& n) {
  float len = Math::Magnitude(v);
  if (len < 1e-7f) return Vec3::zero;
  Vector3 right = Math::Cross(v, kUp);
  if (Math::SqrMagnitude(right) < 1e-12f) return Math::ProjectOnPlane(v, n);  // straight up or down
  return Math::Normalized(Math::Cross(n, right)) * len;
}

// What the motor may collide with: solid colliders it does not move itself, that the layer matrix
// and pair ignores allow, and that the controller did not turn down during this update.
struct MotorFilter {
  const BulletScene& scene;
  const GameObject& self;
  const ColliderEntry* capsule;  // null when the capsule is not simulated
  std::vector<const ColliderEntry*> rejected;

  bool Blocks(const ColliderEntry& e) const {
    if (e.trigger || e.owner == &self) return false;
    if (capsule) {
      if (!scene.Interact(*capsule, e)) return false;
    } else if (!scene.LayersCollide(self.layer(), e.layer)) {
      return false;
    }
    return rejected.empty() || std::find(rejected.begin(), rejected.end(), &e) == rejected.end();
  }
  bool MayBlock(const btCollisionObject* object) const {
    BulletOwner* o = BulletScene::OwnerOf(object);
    if (!o) return false;
    if (!o->isBody) return Blocks(*static_cast<ColliderEntry*>(o));
    for (ColliderEntry* p : static_cast<BodyEntry*>(o)->parts)
      if (Blocks(*p)) return true;
    return false;
  }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
  explicit SweepCallback(const MotorFilter& f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.MayBlock(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderEntry* e = BulletScene::EntryOf(r.m_hitCollisionObject, child);
    if (!e || !filter.Blocks(*e) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    hit = e;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    point = r.m_hitPointLocal;
    return r.m_hitFraction;
  }
  const MotorFilter& filter;
  ColliderEntry* hit = nullptr;
  btVector3 normal{0.f, 0.f, 0.f};
  btVector3 point{0.f, 0.f, 0.f};
};

struct RayCallback : btCollisionWorld::RayResultCallback {
  explicit RayCallback(const MotorFilter& f) : filter(f) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.MayBlock(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderEntry* e = BulletScene::EntryOf(r.m_collisionObject, child);
    if (!e || !filter.Blocks(*e) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    hit = e;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
  const MotorFilter& filter;
  ColliderEntry* hit = nullptr;
  btVector3 normal{0.f, 1.f, 0.f};
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
  PenetrationCallback(const MotorFilter& f, const btCollisionObject* q) : filter(f), query(q) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return filter.MayBlock(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    float d = cp.getDistance();
    if (d >= -1e-4f || d >= depth) return 0.f;
    bool queryFirst = w0->getCollisionObject() == query;
    ColliderEntry* e = BulletScene::EntryOf(queryFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                            queryFirst ? index1 : index0);
    // Dynamic bodies get out of the way themselves (the simulation pushes them out of the capsule).
    if (!e || !filter.Blocks(*e) || (e->body && !e->body->kinematic)) return 0.f;
    depth = d;
    hit = e;
    // The normal is on the second object, pointing at the first: out of the obstacle towards the capsule.
    normal = queryFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    return 0.f;
  }
  const MotorFilter& filter;
  const btCollisionObject* query;
  float depth = 0.f;
  ColliderEntry* hit = nullptr;  // the deepest
  btVector3 normal{0.f, 1.f, 0.f};
};

// One step's geometry work for a motor: sweeps of its capsule and the moves built on them. The
// controller is asked about colliders only between Bullet queries, and hears of hits only after the
// move (its callbacks may change the scene).
struct Mover {
  BulletScene& scene;
  MotorFilter& filter;
  btCapsuleShape& shape;
  btCollisionObject& query;
  ICharacterController* controller;
  const Collider& capsuleCollider;
  Vector3 offset;    // from the motor's position to the capsule's centre
  float halfHeight;  // from the capsule's centre to its bottom
  float skin;
  float cosStable;
  float maxStep;
  int iterations;

  struct Hit {
    float distance = 0.f;
    Vector3 normal{0.f, 1.f, 0.f};
    Vector3 point{0.f};
    Collider* collider = nullptr;
  };
  using Report = MotorReport;
  std::vector<Report> reports;
  bool aborted = false;  // the controller removed the capsule from the simulation meanwhile

  // Whether the controller lets the motor collide with what a query found; a refused one is skipped
  // by the queries from now on.
  bool Accept(ColliderEntry* e) {
    if (!controller) return true;
    Collider* c = e->collider;
    bool valid = controller->IsColliderValidForCollisions(*c);
    if (BulletScene::EntryOf(capsuleCollider) != filter.capsule) aborted = true;
    if (valid && BulletScene::EntryOf(*c) == e) return true;
    filter.rejected.push_back(e);
    return false;
  }

  bool Stable(const Vector3& n) const { return Math::Dot(n, kUp) >= cosStable - 1e-5f; }

  // The first obstacle along the sweep; an aborted update is blocked at once.
  bool Sweep(const Vector3& from, const Vector3& delta, Hit& hit) {
    float len = Math::Magnitude(delta);
    if (len < 1e-7f) return false;
    btTransform a(btQuaternion::getIdentity(), ToBt(from + offset));
    btTransform b(btQuaternion::getIdentity(), ToBt(from + delta + offset));
    for (int tries = 0;; ++tries) {
      if (aborted) {
        hit = Hit{};
        hit.normal = -delta / len;
        return true;
      }
      SweepCallback cb(filter);
      scene.dynamics().convexSweepTest(&shape, a, b, cb, 0.f);
      if (!cb.hit) return false;
      if (tries < 8 && !Accept(cb.hit)) continue;
      hit.distance = cb.m_closestHitFraction * len;
      Vector3 n = Math::Normalized(FromBt(cb.normal));
      if (Math::Dot(n, delta) > 0.f) n = -n;  // always facing the capsule
      if (Math::SqrMagnitude(n) < 0.5f) n = -delta / len;
      hit.normal = n;
      hit.point = FromBt(cb.point);
      hit.collider = cb.hit->collider;
      return true;
    }
  }

  // Stable ground just below `point` (a ledge's top seen past its edge); its normal in `n`.
  bool StableBelow(const Vector3& point, const Vector3& away, Vector3& n) {
    Vector3 start = point + away * 0.02f + kUp * 0.05f;
    Vector3 end = start - kUp * (0.1f + skin);
    for (int tries = 0;; ++tries) {
      if (aborted) return false;
      RayCallback cb(filter);
      scene.dynamics().rayTest(ToBt(start), ToBt(end), cb);
      if (!cb.hit) return false;
      if (tries < 8 && !Accept(cb.hit)) continue;
      Vector3 found = Math::Normalized(FromBt(cb.normal));
      if (Math::Dot(found, kUp) < 0.f) found = -found;
      if (!Stable(found)) return false;
      n = found;
      return true;
    }
  }

  // Out of anything that moved into the capsule (or that it was placed into).
  void Depenetrate(Vector3& p) {
    for (int i = 0; i < 4 + 8; ++i) {
      if (aborted) return;
      query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(p + offset)));
      PenetrationCallback cb(filter, &query);
      scene.dynamics().contactTest(&query, cb);
      if (!cb.hit) return;
      if (!Accept(cb.hit)) continue;
      Vector3 n = Math::Normalized(FromBt(cb.normal));
      if (Math::SqrMagnitude(n) < 0.5f) return;
      p += n * (skin - cb.depth);
    }
  }

  void ReportMove(const Hit& h) {
    if (h.collider) reports.push_back({Ref<Collider>(h.collider), h.normal, h.point, false});
  }

  // Collide and slide by vel * dt; vel leaves with what the obstacles left of it.
  void Move(Vector3& p, Vector3& vel, float dt, bool grounded) {
    Vector3 remaining = vel * dt;
    Vector3 planes[3];
    int planeCount = 0;
    bool stepped = false;
    for (int it = 0; it < iterations; ++it) {
      float len = Math::Magnitude(remaining);
      if (len < 1e-6f) break;
      Vector3 dir = remaining / len;
      Hit h;
      if (!Sweep(p, remaining, h)) {
        p += remaining;
        return;
      }
      if (aborted) return;
      // Stop a skin width short of the surface (measured along its normal).
      float into = -Math::Dot(dir, h.normal);
      float back = into > 1e-3f ? skin / into : len;
      float advance = std::clamp(h.distance - back, 0.f, len);
      Vector3 atHit = p + dir * h.distance;
      p += dir * advance;
      remaining = dir * (len - advance);
      ReportMove(h);
      Vector3 n = h.normal;
      bool stable = Stable(n);
      if (grounded && !stable) {
        float bottom = Math::Dot(atHit + offset, kUp) - halfHeight;
        bool low = Math::Dot(h.point, kUp) - bottom <= maxStep + skin;
        if (!stepped && maxStep > 0.f && low && TryStep(p, remaining)) {
          stepped = true;
          continue;
        }
        // Walked into a wall or a steep slope: it blocks like a wall, it is not climbed.
        Vector3 flat = Horizontal(n);
        if (Math::SqrMagnitude(flat) > 1e-6f) n = Math::Normalized(flat);
      }
      if (grounded && stable) {
        remaining = AlongSurface(remaining, n);
        vel = AlongSurface(vel, n);
      } else {
        remaining = Clip(remaining, n);
        vel = Clip(vel, n);
      }
      // Creases: sliding along one plane must not push into an earlier one.
      for (int k = 0; k < planeCount; ++k) {
        if (Math::Dot(remaining, planes[k]) >= -1e-6f) continue;
        Vector3 crease = Math::Cross(planes[k], n);
        float cl = Math::Magnitude(crease);
        if (cl < 1e-4f) {
          remaining = vel = Vec3::zero;
          return;
        }
        crease /= cl;
        remaining = crease * Math::Dot(remaining, crease);
        vel = crease * Math::Dot(vel, crease);
        for (int j = 0; j < planeCount; ++j)
          if (j != k && Math::Dot(remaining, planes[j]) < -1e-6f) {
            remaining = vel = Vec3::zero;  // a corner of three planes
            return;
          }
        break;
      }
      if (planeCount == 3) return;
      planes[planeCount++] = n;
    }
  }

  // Up by the step height, forward, down onto stable ground higher than before.
  bool TryStep(Vector3& p, Vector3& remaining) {
    Vector3 ahead = Horizontal(remaining);
    float wanted = Math::Magnitude(ahead);
    if (wanted < 1e-5f) return false;
    Vector3 dir = ahead / wanted;
    float forward = std::max(wanted, 2.f * skin);  // a slow walker still gets past the edge
    Hit h;
    float rise = maxStep + skin;
    if (Sweep(p, kUp * rise, h)) rise = std::max(0.f, h.distance - skin);
    if (rise < skin) return false;
    Vector3 raised = p + kUp * rise;
    float moved = forward;
    if (Sweep(raised, dir * forward, h)) moved = std::max(0.f, h.distance - skin);
    if (moved < skin) return false;  // blocked up there too: a wall, not a step
    Vector3 over = raised + dir * moved;
    if (!Sweep(over, -kUp * (rise + skin), h)) return false;  // nothing to stand on
    if (!Stable(h.normal)) {
      Vector3 n;
      if (!StableBelow(h.point, dir, n)) return false;
    }
    Vector3 landing = over - kUp * std::max(0.f, h.distance - skin);
    if (Math::Dot(landing - p, kUp) <= 1e-3f) return false;  // nothing was climbed
    p = landing;
    remaining = moved >= wanted ? Vec3::zero : dir * (wanted - moved);
    return true;
  }

  struct Ground {
    bool found = false;
    bool stable = false;
    Vector3 normal{0.f, 1.f, 0.f};
    Collider* collider = nullptr;
  };

  // Looks below the capsule; snaps down onto stable ground within reach.
  Ground Probe(Vector3& p, const Vector3& vel, bool grounded, float snap) {
    Ground g;
    if (!grounded && Math::Dot(vel, kUp) > 1e-3f) return g;  // on the way up
    float reach = grounded ? std::max(snap, 2.f * skin) + skin : 3.f * skin;
    Hit h;
    if (!Sweep(p, -kUp * reach, h)) return g;
    if (aborted) return g;
    g.found = true;
    g.collider = h.collider;
    g.normal = h.normal;
    g.stable = Stable(h.normal);
    if (!g.stable) {
      // On an edge the contact normal tilts; the surface past the edge may still be walkable.
      Vector3 axis = p + offset;
      Vector3 away = Horizontal(h.point - axis);
      Vector3 n;
      if (Math::SqrMagnitude(away) > 1e-8f && StableBelow(h.point, Math::Normalized(away), n)) {
        g.stable = true;
        g.normal = n;
      }
    }
    if (g.stable) p -= kUp * (h.distance - skin);
    reports.push_back({Ref<Collider>(h.collider), g.normal, h.point, true});
    return g;
  }
};

}  // namespace

CharacterMotor::CharacterMotor() : _state(std::make_unique<MotorState>()) {}
CharacterMotor::~CharacterMotor() = default;

// ---- controller

void CharacterMotor::SetController(ICharacterController* controller) {
  _state->controller = controller;
  auto* object = dynamic_cast<Object*>(controller);
  _state->controllerObject = Ref<Object>(object);
  _state->controllerIsObject = object != nullptr;
}

ICharacterController* CharacterMotor::controller() const {
  if (_state->controllerIsObject && !_state->controllerObject) return nullptr;
  return _state->controller;
}

// ---- placement

void CharacterMotor::SetPosition(const Vector3& position) { Place(position, _rotation); }
void CharacterMotor::SetRotation(const Quaternion& rotation) { Place(_position, glm::normalize(rotation)); }
void CharacterMotor::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
  Place(position, glm::normalize(rotation));
}

void CharacterMotor::Place(const Vector3& position, const Quaternion& rotation) {
  _position = _previousPosition = position;
  _rotation = _previousRotation = rotation;
  Write(true);
}

void CharacterMotor::Write(bool teleport) {
  Transform& t = transform();
  t.SetPositionAndRotation(_position, _rotation);
  _state->syncedPosition = t.position();
  _state->syncedRotation = t.rotation();
  // At once, so the motors after this one and the queries see the capsule where it now is. Always
  // as a teleport: Bullet would give the capsule the move's speed and push bodies that are merely
  // near; the motor stops a skin away from them instead (a body that moves into it is pushed out).
  (void)teleport;
  CapsuleCollider* cap = capsule();
  if (cap && cap->_entry) world().GetModule<PhysicsWorld>().scene().SyncCollider(*cap->_entry, true);
}

void CharacterMotor::AdoptExternalMove() {
  const Transform& t = transform();
  Vector3 p = t.position();
  Quaternion q = t.rotation();
  if (p != _state->syncedPosition || q != _state->syncedRotation) Place(p, q);
}

// ---- ground

Collider* CharacterMotor::groundCollider() const { return _state->ground.Get(); }

void CharacterMotor::ForceUnground(float seconds) {
  if (!std::isfinite(seconds)) seconds = 0.1f;
  _ungroundTime = std::max({_ungroundTime, seconds, 1e-4f});  // at least the next step
  _stableOnGround = false;
}

CapsuleCollider* CharacterMotor::capsule() const {
  if (!_state->capsule) _state->capsule = gameObject().GetComponent<CapsuleCollider>();
  return _state->capsule.Get();
}

// ---- presentation

float CharacterMotor::InterpolationAlpha() const {
  PhysicsWorld* physics = world().FindModule<PhysicsWorld>();
  return physics ? physics->InterpolationAlpha() : 1.f;
}

Vector3 CharacterMotor::InterpolatedPosition() const {
  if (!_active) return transform().position();
  if (!interpolate) return _position;
  return Math::Lerp(_previousPosition, _position, InterpolationAlpha());
}

Quaternion CharacterMotor::InterpolatedRotation() const {
  if (!_active) return transform().rotation();
  if (!interpolate) return _rotation;
  return Math::Slerp(_previousRotation, _rotation, InterpolationAlpha());
}

// ---- life cycle

void CharacterMotor::Awake() {
  if (!gameObject().GetComponent<CapsuleCollider>()) gameObject().AddComponent<CapsuleCollider>();
  _state->capsule = gameObject().GetComponent<CapsuleCollider>();
}

void CharacterMotor::OnEnable() {
  _active = true;
  // Re-placed where the object now is, without interpolation; grounding is found again.
  Place(transform().position(), transform().rotation());
  _stableOnGround = _foundAnyGround = false;
  _groundNormal = kUp;
  _state->ground.Reset();
  world().GetModule<CharacterMotorSystem>().Register(*this);
  world().GetModule<PhysicsWorld>().scene().ReattachBelow(gameObject());
}

void CharacterMotor::OnDisable() {
  _active = false;
  if (auto* system = world().FindModule<CharacterMotorSystem>()) system->Unregister(*this);
  if (auto* physics = world().FindModule<PhysicsWorld>()) physics->scene().ReattachBelow(gameObject());
}

// ---- simulation

void CharacterMotor::Simulate(float dt) {
  if (!(dt > 0.f) || !_active) return;
  CapsuleCollider* cap = capsule();
  if (!cap) {
    if (!_state->warnedCapsule) {
      _state->warnedCapsule = true;
      Log::Warning("'" + name() + "': the character motor has no capsule collider; it does not move");
    }
    return;
  }
  AdoptExternalMove();
  _previousPosition = _position;
  _previousRotation = _rotation;

  // The controller, in its order (it may drop out or switch the motor off on the way).
  if (ICharacterController* c = controller()) c->BeforeCharacterUpdate(dt);
  Quaternion rotation = _rotation;
  if (ICharacterController* c = controller()) c->UpdateRotation(rotation, dt);
  float rlen = glm::length(rotation);
  rotation = std::isfinite(rlen) && rlen > 1e-6f ? rotation / rlen : _rotation;
  Vector3 velocity = _velocity;
  if (ICharacterController* c = controller()) c->UpdateVelocity(velocity, dt);
  if (!Finite(velocity)) {
    if (!_state->warnedVelocity) {
      _state->warnedVelocity = true;
      Log::Warning("'" + name() + "': the controller gave a velocity that is not a finite number; using 0");
    }
    velocity = Vec3::zero;
  }
  if (!_active || !isActiveAndEnabled() || !capsule()) return;

  // The sweep capsule: upright, the collider's sizes.
  float radius = cap->worldRadius();
  float height = cap->worldHeight();
  if (!_state->shape || radius != _state->radius || height != _state->height) {
    _state->radius = radius;
    _state->height = height;
    _state->shape = std::make_unique<btCapsuleShape>(radius, std::max(0.f, height - 2.f * radius));
    _state->query.setCollisionShape(_state->shape.get());
  }
  BulletScene& scene = world().GetModule<PhysicsWorld>().scene();
  MotorFilter filter{scene, gameObject(), cap->_entry, {}};
  float skin = std::clamp(skinWidth, 1e-4f, 0.5f * radius);
  Mover mover{scene,
              filter,
              *_state->shape,
              _state->query,
              controller(),
              *cap,
              cap->worldCenter() - transform().position(),
              0.5f * height,
              skin,
              std::cos(std::clamp(maxStableSlopeAngle, 0.f, 90.f) * Math::Deg2Rad),
              std::max(0.f, maxStepHeight),
              std::clamp(maxMoveIterations, 1, 16),
              {},
              false};

  // Borrow the buffers (a controller's callback that updates this motor again gets fresh ones).
  filter.rejected.swap(_state->rejected);
  mover.reports.swap(_state->reports);

  Vector3 p = _position;
  mover.Depenetrate(p);
  bool grounded = _stableOnGround && _ungroundTime <= 0.f;
  if (grounded) velocity = AlongSurface(velocity, _groundNormal);
  mover.Move(p, velocity, dt, grounded);

  Mover::Ground g;
  if (_ungroundTime > 0.f) {
    _ungroundTime -= dt;
    if (_ungroundTime < 1e-5f) _ungroundTime = 0.f;  // float sums of steps land a hair above 0
  } else {
    g = mover.Probe(p, velocity, grounded, std::max(0.f, groundSnapDistance));
  }
  if (g.stable && !grounded) velocity = Clip(velocity, g.normal);  // landed
  _foundAnyGround = g.found;
  _stableOnGround = g.stable;
  _groundNormal = g.found ? g.normal : kUp;
  _state->ground = g.collider;

  _position = p;
  _rotation = rotation;
  _velocity = velocity;
  Write(false);

  for (const Mover::Report& r : mover.reports) {
    ICharacterController* c = controller();
    Collider* hit = r.collider.Get();
    if (!c || !hit) continue;
    r.ground ? c->OnGroundHit(*hit, r.normal, r.point) : c->OnMovementHit(*hit, r.normal, r.point);
  }
  mover.reports.clear();
  filter.rejected.clear();
  if (_state->reports.capacity() < mover.reports.capacity()) _state->reports.swap(mover.reports);
  if (_state->rejected.capacity() < filter.rejected.capacity()) _state->rejected.swap(filter.rejected);
  if (ICharacterController* c = controller()) c->PostGroundingUpdate(dt);
  if (ICharacterController* c = controller()) c->AfterCharacterUpdate(dt);
}

}  // namespace fs
