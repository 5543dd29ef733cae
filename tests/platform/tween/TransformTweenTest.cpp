// The transform shortcuts: rotation modes, facing a point, single axes, world space under a parent,
// punch, shake, jump and path.
#include <gtest/gtest.h>

#include <vector>

#include "platform/tween/TweenFixture.h"

namespace fs {
namespace {

using test::Near;
using test::SameRotation;
using TransformTweens = test::TweenWorld;

TEST_F(TransformTweens, ShortestRotationTakesTheShortWayRound) {
  // From 350 to 10 degrees is 20 degrees by way of 0, so the half way pose is no rotation at all.
  t.SetLocalEulerAngles({0.f, 350.f, 0.f});
  Tweens::LocalRotate(t, Vector3(0.f, 10.f, 0.f), 1.f).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_TRUE(SameRotation(t.localRotation(), Math::Identity()));  // through 0, not through 180
  Run(0.5f);
  EXPECT_TRUE(SameRotation(t.localRotation(), Math::Euler(0.f, 10.f, 0.f)));
}

TEST_F(TransformTweens, Beyond360KeepsWholeTurns) {
  // A prize wheel: two and a quarter turns.
  Tweens::LocalRotate(t, Vector3(0.f, 0.f, 810.f), 1.f, RotateMode::Beyond360).SetEase(Ease::Linear);
  // 810 degrees ends in the same pose as 90, so the end alone could not show the number of turns.
  // Each of the 16 frames is checked instead, 50.625 degrees apart.
  for (int frame = 1; frame <= 16; ++frame) {
    world.Step(kFrame);
    EXPECT_TRUE(SameRotation(t.localRotation(), Math::Euler(0.f, 0.f, 810.f * kFrame * static_cast<float>(frame))))
        << "frame " << frame;
  }
  // Relative: adds to the current angles (a full turn comes back where it started, the long way).
  t.SetLocalEulerAngles({0.f, 90.f, 0.f});
  // The start and end poses are equal, so a shortest-way tween would not move. Half way, 90 + 180
  // = 270 shows that the full turn is made.
  Tweens::LocalRotate(t, Vector3(0.f, 360.f, 0.f), 1.f, RotateMode::Beyond360).SetRelative().SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_TRUE(SameRotation(t.localRotation(), Math::Euler(0.f, 270.f, 0.f)));
  Run(0.5f);
  EXPECT_TRUE(SameRotation(t.localRotation(), Math::Euler(0.f, 90.f, 0.f)));
}

TEST_F(TransformTweens, AnIncrementalSpinAddsEachTurnToTheLastWithoutAJump) {
  // A bolt: +180 degrees about its own z every 0.25 s, for ever.
  t.SetLocalEulerAngles({30.f, 0.f, 0.f});
  const Quaternion rest = t.localRotation();
  Tweens::LocalRotate(t, Vector3(0.f, 0.f, 180.f), 0.25f, RotateMode::LocalAxisAdd)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  // A loop is four frames of 45 degrees, so 40 frames cross ten loops; a snap back to the rest
  // pose at a loop's end would show in the next frame. The expected turn is multiplied on the
  // right of rest, which makes it a turn about the bolt's own axis.
  for (int frame = 1; frame <= 40; ++frame) {
    world.Step(kFrame);
    float degrees = 720.f * kFrame * static_cast<float>(frame);
    EXPECT_TRUE(SameRotation(t.localRotation(), rest * Math::AngleAxis(degrees, Vec3::forward))) << "frame " << frame;
  }
}

TEST_F(TransformTweens, AxisAddTurnsAboutOwnOrParentAxes) {
  // The tilt makes the two modes differ: a turn multiplied on the right of it is about the
  // object's own axes, one on the left is about the parent's. With no tilt both would give the
  // same pose.
  const Quaternion tilt = Math::Euler(90.f, 0.f, 0.f);
  Transform& other = world.CreateObject("Other")->transform();
  t.SetLocalRotation(tilt);
  other.SetLocalRotation(tilt);
  Tweens::LocalRotate(t, Vector3(0.f, 90.f, 0.f), 0.5f, RotateMode::LocalAxisAdd);
  Tweens::LocalRotate(other, Vector3(0.f, 90.f, 0.f), 0.5f, RotateMode::WorldAxisAdd);
  Run(0.5f);
  EXPECT_TRUE(SameRotation(t.localRotation(), tilt * Math::Euler(0.f, 90.f, 0.f)));
  EXPECT_TRUE(SameRotation(other.localRotation(), Math::Euler(0.f, 90.f, 0.f) * tilt));
}

TEST_F(TransformTweens, LookAtTurnsToFaceThePointOverTheDuration) {
  t.SetPosition({1.f, 0.f, 1.f});
  // The target lies straight along +x from the object, which starts out facing +z, so the whole
  // turn is 90 degrees and half the time gives 45.
  Tweens::LookAt(t, Vector3(11.f, 0.f, 1.f), 1.f).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_NEAR(Math::Angle(t.forward(), Vec3::forward), 45.f, 0.01f);
  Run(0.5f);
  EXPECT_TRUE(Near(t.forward(), Vec3::right));
}

TEST_F(TransformTweens, SingleAxisTweensLeaveTheOtherAxesToOthers) {
  Tweens::LocalMoveY(t, 5.f, 1.f).SetEase(Ease::Linear);
  Tweens::ScaleY(t, 0.f, 1.f).SetEase(Ease::Linear);
  Run(0.5f);
  // Writes x and z and hands back the current y, so the tween's own axis is undisturbed. The final
  // check fails if a single-axis tween restores the x and z it saw at its start.
  t.SetLocalPosition({3.f, t.localPosition().y, -2.f});  // game code moves it sideways meanwhile
  t.SetLocalScale({2.f, t.localScale().y, 2.f});
  Run(0.5f);
  EXPECT_TRUE(Near(t.localPosition(), {3.f, 5.f, -2.f}));
  EXPECT_TRUE(Near(t.localScale(), {2.f, 0.f, 2.f}));
}

TEST_F(TransformTweens, WorldMovesUnderAParentReachTheWorldPoint) {
  Transform& parent = world.CreateObject("Ship")->transform();
  // The parent is moved, turned and scaled so that local and world coordinates differ in each of
  // these ways; a tween that wrote its world target as a local position would land elsewhere.
  parent.SetPosition({10.f, 0.f, 0.f});
  parent.SetLocalEulerAngles({0.f, 90.f, 0.f});
  parent.SetLocalScale(Vector3(2.f));
  t.SetParent(&parent, false);
  Tweens::Move(t, Vector3(0.f, 3.f, 4.f), 1.f);
  // Relative: "down by 2 along its own up" (the parent turns it; its up stays world up here).
  Transform& rider = world.CreateObject("Rider", &parent)->transform();
  rider.SetLocalPosition({0.f, 5.f, 0.f});
  Vector3 riderStart = rider.position();
  // The offset is in world units: the rider sinks by 2, not by 4, although the parent's scale is
  // 2.
  Tweens::Move(rider, -rider.up() * 2.f, 1.f).SetRelative();
  Run(1.f);
  EXPECT_TRUE(Near(t.position(), {0.f, 3.f, 4.f}));
  EXPECT_TRUE(Near(rider.position(), riderStart - Vec3::up * 2.f));
}

TEST_F(TransformTweens, FromSetsTheStartAtOnceAndSnappingRounds) {
  Tweens::Scale(t, 2.f, 1.f).From(0.1f).SetEase(Ease::Linear).SetDelay(0.5f);
  EXPECT_TRUE(Near(t.localScale(), Vector3(0.1f)));  // before any frame: no flash of the old scale
  // The delay takes 0.5 s and the tween then runs half way from 0.1 to 2, which is 1.05.
  Run(1.f);
  EXPECT_TRUE(Near(t.localScale(), Vector3(1.05f)));

  Transform& coin = world.CreateObject("Coin")->transform();
  Tweens::Move(coin, Vector3(10.f, 0.f, 0.f), 1.f).SetEase(Ease::Linear).SetSnapping();
  for (int frame = 0; frame < 16; ++frame) {
    world.Step(kFrame);
    // The eased value itself is rounded, with halves going away from zero: frame 4 gives 2.5 and
    // shows 3.
    EXPECT_EQ(coin.position().x, std::round(10.f * kFrame * static_cast<float>(frame + 1)));
  }
}

TEST_F(TransformTweens, PunchSwingsAroundTheStartAndEndsOnIt) {
  struct Case {
    float elasticity;
    bool dipsBelow;
  };
  // Full elasticity swings to both sides of the start, zero elasticity stays on the punch's side.
  // Each tween ends with its 16 frames, before the next case resets the scale.
  for (Case c : {Case{1.f, true}, Case{0.f, false}}) {
    t.SetLocalScale(Vector3(1.f));
    Tweens::PunchScale(t, Vector3(0.5f), 1.f, 2, c.elasticity).SetEase(Ease::Linear);
    float highest = 1.f, lowest = 1.f;
    for (int frame = 0; frame < 16; ++frame) {
      world.Step(kFrame);
      highest = std::max(highest, t.localScale().x);
      lowest = std::min(lowest, t.localScale().x);
      EXPECT_EQ(t.localScale().x, t.localScale().z);
    }
    // The peak must come near the full punch without passing it: start 1 plus punch 0.5 bounds it
    // at 1.5.
    EXPECT_GT(highest, 1.35f) << c.elasticity;
    EXPECT_LE(highest, 1.5f) << c.elasticity;
    EXPECT_EQ(lowest < 0.99f, c.dipsBelow) << c.elasticity;
    // Exact equality: the last frame has to put the start value back, not just fade close to it.
    EXPECT_EQ(t.localScale(), Vector3(1.f)) << c.elasticity;
  }
  // A rotation punch swings about the start rotation and comes back to it.
  t.SetLocalEulerAngles({0.f, 45.f, 0.f});
  const Quaternion rest = t.localRotation();
  Tweens::PunchRotation(t, Vector3(0.f, 0.f, 30.f), 0.5f);
  Run(0.125f);
  // Shows that the punch moved at all; otherwise a tween that did nothing would pass the check at
  // its end.
  EXPECT_GT(Math::Angle(t.localRotation(), rest), 1.f);
  Run(0.375f);
  EXPECT_TRUE(SameRotation(t.localRotation(), rest, 1e-3f));
}

TEST_F(TransformTweens, ShakeStaysWithinItsStrengthAndEndsWhereItStarted) {
  t.SetLocalPosition({1.f, 2.f, 3.f});
  // The strength is set per axis. The zero for y must give no movement at all, so it is compared
  // exactly, while x and z get a little slack for the rounding in subtracting the start.
  Tweens::ShakePosition(t, 1.f, Vector3(0.5f, 0.f, 0.25f), 10, 90.f).SetEase(Ease::Linear);
  float moved = 0.f;
  for (int frame = 0; frame < 16; ++frame) {
    world.Step(kFrame);
    Vector3 off = t.localPosition() - Vector3(1.f, 2.f, 3.f);
    moved = std::max(moved, Math::Magnitude(off));
    EXPECT_LE(std::fabs(off.x), 0.5f + 1e-5f);
    EXPECT_EQ(off.y, 0.f);
    EXPECT_LE(std::fabs(off.z), 0.25f + 1e-5f);
  }
  // Without a least movement, a shake that stood still would satisfy the bounds in the loop.
  EXPECT_GT(moved, 0.05f);
  EXPECT_EQ(t.localPosition(), Vector3(1.f, 2.f, 3.f));
}

TEST_F(TransformTweens, JumpHopsAlongTheWayAndLandsOnThePoint) {
  // One hop of height 2 peaks in the middle of the way, where x has covered 2 of its 4 units.
  Tweens::Jump(t, Vector3(4.f, 0.f, 0.f), 2.f, 1, 1.f).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_TRUE(Near(t.position(), {2.f, 2.f, 0.f}));  // the top of the hop, half way
  Run(0.5f);
  EXPECT_EQ(t.position(), Vector3(4.f, 0.f, 0.f));

  // Two hops in local space under a raised parent, back to the local origin.
  Transform& chest = world.CreateObject("Chest")->transform();
  chest.SetPosition({0.f, 10.f, 0.f});
  Transform& pickup = world.CreateObject("Pickup", &chest)->transform();
  pickup.SetLocalPosition({2.f, 0.f, 0.f});
  // Two hops share the second, so 0.25 s is the top of the first and 0.5 s the touchdown between
  // them, while x falls evenly from 2 to 0. The parent's height of 10 must not show in the local
  // values.
  Tweens::LocalJump(pickup, Vec3::zero, 1.f, 2, 1.f).SetEase(Ease::Linear);
  Run(0.25f);
  EXPECT_TRUE(Near(pickup.localPosition(), {1.5f, 1.f, 0.f}));
  Run(0.25f);
  EXPECT_TRUE(Near(pickup.localPosition(), {1.f, 0.f, 0.f}));
  Run(0.5f);
  EXPECT_EQ(pickup.localPosition(), Vec3::zero);
}

TEST_F(TransformTweens, PathRunsStraightSegmentsAtConstantSpeedAndRestartsForEver) {
  std::vector<Vector3> points = {{3.f, 0.f, 0.f}, {3.f, 4.f, 0.f}};  // 3 + 4 = 7 units
  // Seven units in seven seconds is one unit per second, so elapsed time reads as distance from
  // the origin. At 5 s that is 3 along x and 2 up; at 8 s the second loop is 1 unit in.
  Tweens::Path(t, points, 7.f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
  Run(1.5f);
  EXPECT_TRUE(Near(t.position(), {1.5f, 0.f, 0.f}));
  Run(3.5f);
  EXPECT_TRUE(Near(t.position(), {3.f, 2.f, 0.f}));
  Run(2.f + 1.f);
  EXPECT_TRUE(Near(t.position(), {1.f, 0.f, 0.f}));  // a new loop from the first start

  Transform& lift = world.CreateObject("Lift")->transform();
  lift.SetPosition({0.f, 1.f, 0.f});
  // SetRelative makes the waypoint an offset, 2 above the start, and the true argument brings the
  // path back to where it began: four units in 2 s, so the turning point comes at 1 s.
  Tweens::Path(lift, {{0.f, 2.f, 0.f}}, 2.f, true).SetRelative().SetEase(Ease::Linear);
  Run(1.f);
  EXPECT_TRUE(Near(lift.position(), {0.f, 3.f, 0.f}));
  Run(1.f);
  EXPECT_TRUE(Near(lift.position(), {0.f, 1.f, 0.f}));
}

}  // namespace
}  // namespace fs
