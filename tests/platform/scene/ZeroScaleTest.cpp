// A parent flattened to zero scale on an axis: placing a child below it in world space puts the child
// on the nearest point the parent can show (never NaN), and says so once per child.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Math.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"

namespace fs::test {
namespace {

// Places a child at a fixed world position below a parent that may be flat, and compares where it
// ends up with a table of expected points. Each row of the table runs through three ways of
// placing: setting the position, changing the parent and copying. A new World is built each time,
// with a grandparent, a parent and the child. Besides the position, the local values and the
// inverse matrix must stay finite, and the log must name the flat object.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

struct Case {
  const char* what;
  Vector3 parentScale;
  Vector3 grandparentScale;
  Quaternion parentRotation;
  Vector3 expected;  // world position the child ends at when asked for kTarget
};

// The parent's position local to the grandparent, which stays at the origin. With the grandparent
// flat in y, the parent's world position becomes (1, 0, 3).
const Vector3 kParentAt{1.f, 2.f, 3.f};
const Vector3 kTarget{5.f, 6.f, 7.f};
// The identity rotation, with w as the first of the four values.
const Quaternion kNoTurn{1.f, 0.f, 0.f, 0.f};

// In "x flat" the target lies (4, 4, 4) from the parent. Scale 0 loses the x part, so x stays at
// the parent's 1 while y and z reach 6 and 7. The rows use the constants above, which must
// therefore be defined first.
const Case kCases[] = {
    {"x flat", {0.f, 1.f, 1.f}, {1.f, 1.f, 1.f}, kNoTurn, {1.f, 6.f, 7.f}},
    {"y flat", {2.f, 0.f, 1.f}, {1.f, 1.f, 1.f}, kNoTurn, {5.f, 2.f, 7.f}},
    {"z flat", {1.f, 3.f, 0.f}, {1.f, 1.f, 1.f}, kNoTurn, {5.f, 6.f, 3.f}},
    {"all flat", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, kNoTurn, kParentAt},
    {"tiny", {1e-30f, 1.f, 1.f}, {1.f, 1.f, 1.f}, kNoTurn, {1.f, 6.f, 7.f}},
    {"negative and flat", {-1.f, 0.f, 1.f}, {1.f, 1.f, 1.f}, kNoTurn, {5.f, 2.f, 7.f}},
    // Turned a quarter about y: the parent's local x is world -z, so world z is the flat one.
    {"turned", {0.f, 1.f, 1.f}, {1.f, 1.f, 1.f}, Math::Euler({0.f, 90.f, 0.f}), {5.f, 6.f, 3.f}},
    // The parent itself sits on the flattened plane (y 0).
    {"grandparent flat", {1.f, 1.f, 1.f}, {1.f, 0.f, 1.f}, kNoTurn, {5.f, 0.f, 7.f}},
    {"no flat axis", {2.f, 0.5f, 4.f}, {1.f, 1.f, 1.f}, kNoTurn, kTarget},
};

enum class Op { SetPosition, SetParent, Instantiate };

void ExpectNear(const Vector3& got, const Vector3& want, const std::string& what) {
  // ASSERT leaves this helper only, so a NaN is reported once and the caller goes on with its
  // other checks.
  ASSERT_TRUE(Finite(got)) << what;
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST(ZeroScale, PlacingBelowAFlatParentGivesTheNearestPointNeverNaN) {
  for (const Case& c : kCases)
    for (Op op : {Op::SetPosition, Op::SetParent, Op::Instantiate}) {
      std::string what = std::string(c.what) + " / op " + std::to_string(static_cast<int>(op));
      World world;
      GameObject* grand = world.CreateObject("Grand");
      grand->transform().SetLocalScale(c.grandparentScale);
      GameObject* parent = world.CreateObject("Flat", &grand->transform());
      parent->transform().SetLocalPosition(kParentAt);
      parent->transform().SetLocalRotation(c.parentRotation);
      parent->transform().SetLocalScale(c.parentScale);
      // Starts after the parents are set up, so it records only what placing the child logs.
      Log::Capture log;
      Transform* child = nullptr;
      switch (op) {
        case Op::SetPosition:
          child = &world.CreateObject("Child", &parent->transform())->transform();
          child->SetPosition(kTarget);
          break;
        case Op::SetParent:
          child = &world.CreateObject("Child")->transform();
          // Done while the child is still a root, so it stands exactly on the target before
          // SetParent has to keep that place.
          child->SetPosition(kTarget);
          child->SetParent(&parent->transform(), true);
          break;
        case Op::Instantiate: {
          GameObject* original = world.CreateObject("Child");
          original->transform().SetPosition(kTarget);
          child = &world.Instantiate(*original, &parent->transform(), true)->transform();
          break;
        }
      }
      ExpectNear(child->position(), c.expected, what);
      EXPECT_TRUE(Finite(child->localPosition())) << what;
      EXPECT_TRUE(Finite(child->localScale())) << what;
      // A flat parent gives the child a matrix without an inverse, where a plain inversion would
      // divide by zero. All 16 entries must still be finite numbers.
      const Matrix4 m = child->worldToLocalMatrix();
      for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_TRUE(std::isfinite(m[i][j])) << what;
      // Only the row without a flat axis expects the target itself, so this also tells whether a
      // warning is due.
      bool flat = c.expected != kTarget;
      EXPECT_EQ(log.Contains("whose scale is zero on an axis"), flat) << what;
      if (flat) {
        // The warning names the object that has the zero scale, not the direct parent in every
        // case.
        EXPECT_TRUE(log.Contains(c.grandparentScale.y == 0.f ? "'Grand'" : "'Flat'")) << what;
      }
    }
}

TEST(ZeroScale, WarnsOncePerObject) {
  World world;
  GameObject* parent = world.CreateObject("Flat");
  parent->transform().SetLocalScale({1.f, 0.f, 1.f});
  GameObject* a = world.CreateObject("A", &parent->transform());
  GameObject* b = world.CreateObject("B", &parent->transform());
  Log::Capture log;
  for (int i = 0; i < 5; ++i) a->transform().SetPosition({float(i), 1.f, 0.f});
  b->transform().SetPosition({0.f, 1.f, 0.f});
  // Five placements of A and one of B give two warnings, one for each child.
  EXPECT_EQ(log.CountLevel(Log::Level::Warning), 2);
  EXPECT_TRUE(log.Contains("'A'"));
  EXPECT_TRUE(log.Contains("'B'"));
  // The parent is flat in y only, so x still follows the last value of the loop, 4.
  EXPECT_FLOAT_EQ(a->transform().position().x, 4.f);
}

}  // namespace
}  // namespace fs::test
