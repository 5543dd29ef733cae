// Ease curves against the reference numbers of the standard equations (computed from their
// original (t, b, c, d) form), the flash family, and names.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/runtime/Log.h"
#include "platform/tween/Ease.h"

namespace fs {
namespace {

// Quarter points are exact in binary, so the tables carry no rounding from the times. Each row
// lists its values in this order.
constexpr float kTimes[5] = {0.f, 0.25f, 0.5f, 0.75f, 1.f};

struct Row {
  Ease ease;
  float values[5];
  // For the flash rows this number is the count of steps, so 2.f means one blink. Rows that leave
  // it or the period out hand kEaseDefault to EaseValue.
  float overshootOrAmplitude = kEaseDefault;
  float period = kEaseDefault;
};

// Walks each row over the five times. The tolerance is absolute and wide enough for float results
// against numbers written with about seven digits; the streamed name and time tell which entry of
// a table failed.
void ExpectRows(const std::vector<Row>& rows) {
  for (const Row& r : rows)
    for (int i = 0; i < 5; ++i)
      EXPECT_NEAR(EaseValue(r.ease, kTimes[i], r.overshootOrAmplitude, r.period), r.values[i], 2e-6f)
          << EaseName(r.ease) << " at t = " << kTimes[i];
}

TEST(Ease, EveryStandardEaseMatchesTheReferenceEquations) {
  const std::vector<Row> rows = {
      {Ease::Linear, {0.f, 0.25f, 0.5f, 0.75f, 1.f}},
      {Ease::InSine, {0.f, 0.07612047f, 0.2928932f, 0.6173166f, 1.f}},
      {Ease::OutSine, {0.f, 0.3826834f, 0.7071068f, 0.9238795f, 1.f}},
      {Ease::InOutSine, {0.f, 0.1464466f, 0.5f, 0.8535534f, 1.f}},
      {Ease::InQuad, {0.f, 0.0625f, 0.25f, 0.5625f, 1.f}},
      {Ease::OutQuad, {0.f, 0.4375f, 0.75f, 0.9375f, 1.f}},
      {Ease::InOutQuad, {0.f, 0.125f, 0.5f, 0.875f, 1.f}},
      {Ease::InCubic, {0.f, 0.015625f, 0.125f, 0.421875f, 1.f}},
      {Ease::OutCubic, {0.f, 0.578125f, 0.875f, 0.984375f, 1.f}},
      {Ease::InOutCubic, {0.f, 0.0625f, 0.5f, 0.9375f, 1.f}},
      {Ease::InQuart, {0.f, 0.00390625f, 0.0625f, 0.3164062f, 1.f}},
      {Ease::OutQuart, {0.f, 0.6835938f, 0.9375f, 0.9960938f, 1.f}},
      {Ease::InOutQuart, {0.f, 0.03125f, 0.5f, 0.96875f, 1.f}},
      {Ease::InQuint, {0.f, 0.0009765625f, 0.03125f, 0.2373047f, 1.f}},
      {Ease::OutQuint, {0.f, 0.7626953f, 0.96875f, 0.9990234f, 1.f}},
      {Ease::InOutQuint, {0.f, 0.015625f, 0.5f, 0.984375f, 1.f}},
      {Ease::InExpo, {0.f, 0.005524272f, 0.03125f, 0.1767767f, 1.f}},
      {Ease::OutExpo, {0.f, 0.8232233f, 0.96875f, 0.9944757f, 1.f}},
      {Ease::InOutExpo, {0.f, 0.015625f, 0.5f, 0.984375f, 1.f}},
      {Ease::InCirc, {0.f, 0.03175416f, 0.1339746f, 0.3385622f, 1.f}},
      {Ease::OutCirc, {0.f, 0.6614378f, 0.8660254f, 0.9682458f, 1.f}},
      {Ease::InOutCirc, {0.f, 0.0669873f, 0.5f, 0.9330127f, 1.f}},
      {Ease::InBack, {0.f, -0.06413656f, -0.0876975f, 0.1825903f, 1.f}},
      {Ease::OutBack, {0.f, 0.8174097f, 1.087697f, 1.064137f, 1.f}},
      {Ease::InOutBack, {0.f, -0.09968184f, 0.5f, 1.099682f, 1.f}},
      {Ease::InElastic, {0.f, -0.005524272f, -0.015625f, 0.08838835f, 1.f}},
      {Ease::OutElastic, {0.f, 0.9116117f, 1.015625f, 1.005524f, 1.f}},
      {Ease::InOutElastic, {0.f, 0.01196944f, 0.5f, 0.9880306f, 1.f}},
      {Ease::InBounce, {0.f, 0.02734375f, 0.234375f, 0.5273438f, 1.f}},
      {Ease::OutBounce, {0.f, 0.4726562f, 0.765625f, 0.9726562f, 1.f}},
      {Ease::InOutBounce, {0.f, 0.1171875f, 0.5f, 0.8828125f, 1.f}},
  };
  // Ties the table to the enum order: the 31 rows must equal Flash's numeric value, so a new ease
  // placed before Flash fails here until it gets a row.
  EXPECT_EQ(rows.size(), static_cast<size_t>(Ease::Flash));  // every ease before the flash family
  ExpectRows(rows);
}

TEST(Ease, BackOvershootAndElasticAmplitudeAndPeriodFollowTheEquations) {
  // With overshoot s, InBack is t * t * ((s + 1) * t - s). For s = 3 and t = 0.25 that is 0.0625 *
  // (1 - 3) = -0.125, and at t = 0.75 the bracket is 3 - 3, hence the exact 0 in the first row.
  ExpectRows({
      {Ease::InBack, {0.f, -0.125f, -0.25f, 0.f, 1.f}, 3.f},
      {Ease::InOutBack, {0.f, -0.2234375f, 0.5f, 1.223437f, 1.f}, 3.f},
      {Ease::OutElastic, {0.f, 0.9852458f, 1.034939f, 0.9917264f, 1.f}, 1.5f, 0.4f},
      {Ease::InOutElastic, {0.f, -0.015625f, 0.5f, 0.96875f, 1.f}, 2.f, 0.6f},
  });
}

TEST(Ease, FlashFamilyBlinksStepByStepAndAnEvenCountEndsOnTheStart) {
  // Progress times the count gives the step and the place in it; odd steps go out, even steps come
  // back. With 3 steps, t = 0.5 is 1.5 steps, half way back, so 0.5, and t = 0.75 is 2.25 steps, a
  // quarter out again. The in and out forms bend each step: with 2 steps at t = 0.25, half a step
  // is 0.5 * 0.5 = 0.25 for InFlash and 0.75 for OutFlash.
  ExpectRows({
      // One blink (two steps): out to the end value and back.
      {Ease::Flash, {0.f, 0.5f, 1.f, 0.5f, 0.f}, 2.f},
      {Ease::InFlash, {0.f, 0.25f, 1.f, 0.75f, 0.f}, 2.f},
      {Ease::OutFlash, {0.f, 0.75f, 1.f, 0.25f, 0.f}, 2.f},
      {Ease::InOutFlash, {0.f, 0.5f, 1.f, 0.5f, 0.f}, 2.f},
      // Two blinks: back at the start at the half and at the end.
      {Ease::Flash, {0.f, 1.f, 0.f, 1.f, 0.f}, 4.f},
      // An odd count ends on the end value; no count is one step (a plain pop).
      {Ease::Flash, {0.f, 0.75f, 0.5f, 0.25f, 1.f}, 3.f},
      {Ease::OutFlash, {0.f, 0.4375f, 0.75f, 0.9375f, 1.f}},
  });
}

TEST(Ease, ProgressOutsideZeroToOneIsClamped) {
  for (Ease e : {Ease::Linear, Ease::OutBack, Ease::InElastic, Ease::Flash}) {
    EXPECT_EQ(EaseValue(e, -0.5f), 0.f) << EaseName(e);
    // Compared with the ease's own value at 1, since a flash with an even count would end on 0
    // there.
    EXPECT_EQ(EaseValue(e, 1.5f), EaseValue(e, 1.f)) << EaseName(e);
    // NaN fails every ordered comparison, so a clamp made of plain less-than tests can let it
    // through; the expected result is the start value.
    EXPECT_EQ(EaseValue(e, std::nanf("")), 0.f) << EaseName(e);
  }
}

TEST(Ease, NamesReadBackInAnySpelling) {
  // Casting the index relies on the enumerators running from 0 to kEaseCount - 1 without gaps.
  for (int i = 0; i < kEaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_EQ(ParseEase(EaseName(e)), e) << EaseName(e);
  }
  // Case, separators and a leading "ease" do not matter: "ease-in sine" and "InSine" name the same
  // curve. A bare "ease" has no curve name left and gives nullopt, like the empty string.
  EXPECT_EQ(ParseEase("out-quad"), Ease::OutQuad);
  EXPECT_EQ(ParseEase("in_out_sine"), Ease::InOutSine);
  EXPECT_EQ(ParseEase("easeInBack"), Ease::InBack);
  EXPECT_EQ(ParseEase("ease-in sine"), Ease::InSine);
  EXPECT_EQ(ParseEase("IN OUT BOUNCE"), Ease::InOutBounce);
  EXPECT_EQ(ParseEase("linear"), Ease::Linear);
  EXPECT_EQ(ParseEase("outflash"), Ease::OutFlash);
  EXPECT_EQ(ParseEase("wobble"), std::nullopt);
  EXPECT_EQ(ParseEase(""), std::nullopt);
  EXPECT_EQ(ParseEase("ease"), std::nullopt);
  EXPECT_EQ(kDefaultEase, Ease::OutQuad);

  // Opened after the plain ParseEase calls, so the single line counted below has to come from
  // ParseEaseOr: the known name logs nothing and the unknown one logs once.
  Log::Capture log;
  EXPECT_EQ(ParseEaseOr("in-out-back", "QuestButton"), Ease::InOutBack);
  EXPECT_EQ(ParseEaseOr("wobble", "QuestButton"), Ease::OutQuad);
  EXPECT_EQ(log.Count(Log::Level::Warning, "QuestButton: unknown ease 'wobble'; using OutQuad"), 1);
  EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
}  // namespace fs
