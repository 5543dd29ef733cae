#pragma once
// BulletReferenceScene: the yardstick of the physics benchmarks. The same shapes as a component
// scene, built straight on Bullet with the settings the PhysicsWorld uses, stepped the same way
// (one stepSimulation per fixed step) with the same contact scan (manifold points at distance 0 or
// less, pairs tracked for enter and exit), and the dynamic poses read back. It also runs the raw
// sweeps a character motor needs per step. Nothing of the game uses it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Math.h"

namespace fs {

class BulletReferenceScene {
 public:
  struct Shape {
    Vector3 position{0.f};
    Vector3 size{1.f};  // box edges; a sphere's radius is size.x
    bool sphere = false;
    bool dynamic = false;  // a body of mass 1; otherwise static
    bool trigger = false;
  };

  explicit BulletReferenceScene(const std::vector<Shape>& shapes);
  ~BulletReferenceScene();
  BulletReferenceScene(const BulletReferenceScene&) = delete;
  BulletReferenceScene& operator=(const BulletReferenceScene&) = delete;

  // One fixed step: simulation, poses read back, contact scan.
  void Step(float dt);
  size_t touchingPairs() const;
  uint64_t contactEvents() const;  // enters and exits so far
  const std::vector<Vector3>& positions() const;

  // A motor's raw Bullet work for one step: an overlap test of an upright capsule at `from`, a
  // sweep along `delta` and a sweep down by `probe`. Returns where the move stopped.
  Vector3 MotorSweeps(const Vector3& from, const Vector3& delta, float radius, float height, float probe);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace fs
