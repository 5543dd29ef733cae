// The space and rotation conventions every other module relies on: +Y up, +Z forward, +X right,
// Euler degrees applied Z, then X, then Y.
#include <gtest/gtest.h>

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/World.h"

namespace fs {
namespace {

// The tolerance is absolute and applies to each component, because a quarter turn in floats leaves
// tiny remainders where an exact 0 is expected.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST(Conventions, EulerRotationsTurnTheAxesAsTheGameExpects) {
  struct Case {
    Vector3 euler, in, out;
  };
  const Case cases[] = {
      {{0, 90, 0}, Vec3::forward, Vec3::right},  // yaw right
      {{90, 0, 0}, Vec3::forward, Vec3::down},   // pitch down
      {{0, 0, 90}, Vec3::right, Vec3::up},       // roll left
      {{0, 180, 0}, Vec3::right, Vec3::left},
  };
  for (const Case& c : cases) ExpectNear(Math::Euler(c.euler) * c.in, c.out);
  // Z first, then X, then Y.
  Quaternion composed =
      Math::AngleAxis(70, Vec3::up) * Math::AngleAxis(30, Vec3::right) * Math::AngleAxis(20, Vec3::forward);
  // In a quaternion product the rightmost factor acts first, so the roll of 20 comes before the
  // pitch of 30 and the yaw of 70.
  EXPECT_NEAR(Math::Angle(Math::Euler(30, 70, 20), composed), 0.f, 0.01f);
}

TEST(Conventions, EulerAnglesRoundTripAndLookRotationAgrees) {
  // Each pitch stays off 90 and 270, where yaw and roll turn about the same axis and the three
  // angles are no longer unique.
  for (Vector3 e : {Vector3{30, 200, 10}, Vector3{0, 359, 0}, Vector3{300, 45, 120}})
    ExpectNear(Math::EulerAngles(Math::Euler(e)), e, 1e-3f);
  EXPECT_NEAR(Math::Angle(Math::LookRotation(Vec3::right), Math::Euler(0, 90, 0)), 0.f, 0.01f);
  EXPECT_NEAR(Math::NormalizeAngle(-90.f), 270.f, 1e-5f);
  // The difference takes the short way across the wrap: 350 to 10 is +20, not -340.
  EXPECT_NEAR(Math::DeltaAngle(350.f, 10.f), 20.f, 1e-5f);
}

TEST(Conventions, TransformsComposeParentPoseAndKeepWorldPoseOnReparent) {
  World world;
  Transform& parent = world.CreateObject("Parent")->transform();
  parent.SetPositionAndRotation({10, 0, 0}, Math::Euler(0, 90, 0));
  parent.SetLocalScale({2, 2, 2});
  Transform& child = world.CreateObject("Child", &parent)->transform();
  child.SetLocalPosition({0, 0, 1});
  // Scale, then rotation, then translation: (0, 0, 1) doubles to (0, 0, 2), the yaw turns it to
  // (2, 0, 0), and the parent's position makes it (12, 0, 0).
  ExpectNear(child.position(), {12, 0, 0});
  ExpectNear(child.forward(), Vec3::right);

  child.SetParent(nullptr, true);
  ExpectNear(child.position(), {12, 0, 0});
  ExpectNear(child.lossyScale(), {2, 2, 2});
  // With false the local numbers stay and the world pose changes: (12, 0, 0) is now read in the
  // parent's space, which puts the child at (10, 0, -24).
  child.SetParent(&parent, false);
  ExpectNear(child.localPosition(), {12, 0, 0});

  Transform& looker = world.CreateObject("Looker")->transform();
  looker.SetPosition({1, 5, 1});
  // LookAt takes a point, not a direction: the target differs only by -5 in z.
  looker.LookAt({1, 5, -4});
  ExpectNear(looker.forward(), Vec3::back);
  ExpectNear(looker.up(), Vec3::up);
}

TEST(Conventions, CurvesHoldTheirEndsAndNeverReadPastThem) {
  Curve c = Curve::Linear(0, 1, 1, 0);
  EXPECT_FLOAT_EQ(c.Evaluate(-5), 1);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(c.Evaluate(7), 0);
  // NaN compares false with every key time, so it needs a defined result: the first value.
  EXPECT_FLOAT_EQ(c.Evaluate(std::nanf("")), 1);
  EXPECT_FLOAT_EQ(Curve{}.Evaluate(0.5f), 0);
}

TEST(Conventions, NumbersPrintInTheirShortestForm) {
  EXPECT_EQ(Format::Number(10.f), "10");
  EXPECT_EQ(Format::Number(2.5f), "2.5");
  EXPECT_EQ(Format::Number(0.1f), "0.1");
  EXPECT_EQ(Format::Number(-0.f), "0");
  EXPECT_EQ(Format::ParseFloat("2.5").value_or(0), 2.5f);
  // A decimal comma fails the whole parse instead of yielding 2.
  EXPECT_FALSE(Format::ParseFloat("2,5").has_value());
}

}  // namespace
}  // namespace fs
