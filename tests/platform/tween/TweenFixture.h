#pragma once
// A world stepped in frames of 1/16 s (exact in binary, so sums of frames land on exact times).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "support/Stepping.h"

namespace fs::test {

struct TweenWorld : ::testing::Test {
  static constexpr float kFrame = 1.f / 16.f;
  World world;
  GameObject& crate = *world.CreateObject("Crate");
  Transform& t = crate.transform();

  // Steps whole frames for `seconds` of real time.
  void Run(float seconds) {
    const int n = static_cast<int>(std::lround(seconds / kFrame));
    StepFrames(world, n, kFrame);
  }
  TweenSystem& tweens() { return world.GetModule<TweenSystem>(); }
};

inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

// Same rotation (q and -q are the same turn), within `degrees`.
inline ::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float degrees = 0.05f) {
  float angle = Math::Angle(a, b);
  if (angle <= degrees) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

}  // namespace fs::test
