/*
 * Builds a Bullet world straight from a list of plain shapes, steps it and tracks which pairs of
 * objects touch. The constructor gives each object its place in the list as user index, and Step
 * combines two such indices into the key of a pair. Each Step stamps the pairs it finds, and those
 * with an older stamp are dropped as ended. MotorSweeps tests a separate capsule against the same
 * world without adding it.
 */
#include "platform/physics/BulletReferenceScene.h"

#include <btBulletDynamicsCommon.h>

#include <unordered_map>

namespace fs {
namespace {

btVector3 Bt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }

// A touching pair; `seen` is the stamp of the last step that found it, so a lower value than the
// current stamp means the pair has parted.
struct Pair {
  uint64_t key;
  uint64_t seen;
};

struct Overlap : btCollisionWorld::ContactResultCallback {
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    if (cp.getDistance() < deepest) deepest = cp.getDistance();
    return 0.f;
  }
  float deepest = 0.f;
};

}  // namespace

// The world is declared after the four parts it points to, so it is destroyed before them. The
// objects come later still and would go before the world, which is why the destructor takes them
// out first.
struct BulletReferenceScene::Impl {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<btRigidBody*> bodies;
  std::vector<Vector3> positions;
  std::vector<Pair> pairs;
  std::unordered_map<uint64_t, uint32_t> index;
  uint64_t stamp = 0;
  uint64_t events = 0;
  std::unique_ptr<btCapsuleShape> capsule;
  btCollisionObject query;
};

BulletReferenceScene::BulletReferenceScene(const std::vector<Shape>& shapes) : _impl(std::make_unique<Impl>()) {
  Impl& m = *_impl;
  m.world.setGravity(btVector3(0.f, -9.81f, 0.f));
  m.world.setForceUpdateAllAabbs(false);
  int id = 0;
  for (const Shape& s : shapes) {
    std::unique_ptr<btCollisionShape> shape;
    if (s.sphere)
      shape = std::make_unique<btSphereShape>(s.size.x);
    else
      shape = std::make_unique<btBoxShape>(Bt(s.size * 0.5f));
    btTransform pose(btQuaternion::getIdentity(), Bt(s.position));
    if (s.dynamic) {
      btVector3 inertia(0.f, 0.f, 0.f);
      shape->calculateLocalInertia(1.f, inertia);
      auto body =
          std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.f, nullptr, shape.get(), inertia));
      // There is no motion state, so both poses are set by hand; the body then starts its first
      // step from where it stands.
      body->setWorldTransform(pose);
      body->setInterpolationWorldTransform(pose);
      body->setDamping(0.f, 0.05f);
      m.world.addRigidBody(body.get());
      m.bodies.push_back(body.get());
      m.objects.push_back(std::move(body));
    } else {
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(shape.get());
      object->setWorldTransform(pose);
      int flags = btCollisionObject::CF_STATIC_OBJECT;
      if (s.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      object->setCollisionFlags(flags);
      object->setActivationState(ISLAND_SLEEPING);  // as Bullet does for static rigid bodies
      m.world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
      m.objects.push_back(std::move(object));
    }
    m.objects.back()->setUserIndex(id++);
    m.shapes.push_back(std::move(shape));
  }
  m.positions.resize(m.bodies.size());
}

BulletReferenceScene::~BulletReferenceScene() {
  for (auto& o : _impl->objects) _impl->world.removeCollisionObject(o.get());
}

void BulletReferenceScene::Step(float dt) {
  Impl& m = *_impl;
  // With 0 substeps Bullet simulates exactly one step of length dt instead of gathering time into
  // fixed ticks.
  m.world.stepSimulation(dt, 0, dt);
  for (size_t i = 0; i < m.bodies.size(); ++i) {
    const btVector3& p = m.bodies[i]->getWorldTransform().getOrigin();
    m.positions[i] = Vector3(p.x(), p.y(), p.z());
  }
  ++m.stamp;
  for (int i = 0, n = m.dispatcher.getNumManifolds(); i < n; ++i) {
    btPersistentManifold* mf = m.dispatcher.getManifoldByIndexInternal(i);
    bool touching = false;
    // Bullet also keeps points that are still slightly apart, so a manifold alone does not prove a
    // touch.
    for (int j = 0; j < mf->getNumContacts() && !touching; ++j) touching = mf->getContactPoint(j).getDistance() <= 0.f;
    if (!touching) continue;
    uint64_t a = static_cast<uint32_t>(mf->getBody0()->getUserIndex());
    uint64_t b = static_cast<uint32_t>(mf->getBody1()->getUserIndex());
    // The smaller index goes in the high half, so the order of the bodies does not matter: 7 and 3
    // give the same key as 3 and 7.
    uint64_t key = a < b ? (a << 32) | b : (b << 32) | a;
    auto [it, inserted] = m.index.try_emplace(key, static_cast<uint32_t>(m.pairs.size()));
    if (inserted) {
      m.pairs.push_back({key, 0});
      ++m.events;
    }
    m.pairs[it->second].seen = m.stamp;
  }
  // Compacts the list in place. A pair that moves to a lower slot needs its index entry rewritten,
  // or the next step would stamp the wrong pair.
  size_t kept = 0;
  for (size_t i = 0; i < m.pairs.size(); ++i) {
    if (m.pairs[i].seen != m.stamp) {
      m.index.erase(m.pairs[i].key);
      ++m.events;
      continue;
    }
    if (kept != i) {
      m.pairs[kept] = m.pairs[i];
      m.index[m.pairs[kept].key] = static_cast<uint32_t>(kept);
    }
    ++kept;
  }
  m.pairs.resize(kept);
}

size_t BulletReferenceScene::touchingPairs() const { return _impl->pairs.size(); }
uint64_t BulletReferenceScene::contactEvents() const { return _impl->events; }
const std::vector<Vector3>& BulletReferenceScene::positions() const { return _impl->positions; }

Vector3 BulletReferenceScene::MotorSweeps(const Vector3& from, const Vector3& delta, float radius, float height,
                                          float probe) {
  Impl& m = *_impl;
  if (!m.capsule || m.capsule->getRadius() != radius) {
    // Bullet's capsule height leaves out the two round caps: a total height of 1.8 with radius 0.3
    // gives 1.2.
    m.capsule = std::make_unique<btCapsuleShape>(radius, height - 2.f * radius);
    m.query.setCollisionShape(m.capsule.get());
  }
  // `from` is the bottom of the capsule while Bullet places it by its middle; the last step takes
  // the half height off again.
  btVector3 centre = Bt(from) + btVector3(0.f, 0.5f * height, 0.f);
  m.query.setWorldTransform(btTransform(btQuaternion::getIdentity(), centre));
  Overlap overlap;
  m.world.contactTest(&m.query, overlap);
  btTransform a(btQuaternion::getIdentity(), centre), b(btQuaternion::getIdentity(), centre + Bt(delta));
  btCollisionWorld::ClosestConvexResultCallback move(a.getOrigin(), b.getOrigin());
  m.world.convexSweepTest(m.capsule.get(), a, b, move, 0.f);
  // The fraction stays 1 when nothing is hit, so a free sweep ends at the full distance.
  btVector3 end = a.getOrigin().lerp(b.getOrigin(), move.m_closestHitFraction);
  btTransform c(btQuaternion::getIdentity(), end), d(btQuaternion::getIdentity(), end - btVector3(0.f, probe, 0.f));
  btCollisionWorld::ClosestConvexResultCallback down(c.getOrigin(), d.getOrigin());
  m.world.convexSweepTest(m.capsule.get(), c, d, down, 0.f);
  btVector3 stop = c.getOrigin().lerp(d.getOrigin(), down.m_closestHitFraction) - btVector3(0.f, 0.5f * height, 0.f);
  return Vector3(stop.x(), stop.y(), stop.z());
}

}  // namespace fs
