// The seeded generator: whole numbers exclude the upper bound, an empty range gives the lower bound,
// decimals stay within both bounds, and a seed replays the same sequence.
#include <gtest/gtest.h>

#include <set>

#include "platform/runtime/Random.h"

namespace fs {
namespace {

TEST(Random, WholeNumbersExcludeTheUpperBound) {
  Random::InitState(42);
  std::set<int> seen;
  for (int i = 0; i < 1000; ++i) seen.insert(Random::Range(1, 5));
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
}

TEST(Random, EmptyOrReversedWholeRangeGivesTheLowerBound) {
  struct Case {
    int lo, hi;
  };
  for (Case c : {Case{5, 5}, Case{5, 1}, Case{-3, -3}, Case{0, -10}}) EXPECT_EQ(Random::Range(c.lo, c.hi), c.lo);
  // The whole int range must not overflow.
  int v = Random::Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(v, INT32_MAX);
}

TEST(Random, DecimalsStayWithinBothBounds) {
  Random::InitState(7);
  float lo = 1e9f, hi = -1e9f;
  for (int i = 0; i < 20000; ++i) {
    float v = Random::Range(-2.f, 3.f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, -2.f);
  EXPECT_LE(hi, 3.f);
  EXPECT_LT(lo, -1.99f);
  EXPECT_GT(hi, 2.99f);
  EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
  EXPECT_LE(Math::Magnitude(Random::insideUnitSphere()), 1.f);
  EXPECT_NEAR(Math::Magnitude(Random::onUnitSphere()), 1.f, 1e-5f);
}

TEST(Random, SameSeedSameSequence) {
  auto draw = [] {
    std::vector<uint32_t> v;
    for (int i = 0; i < 8; ++i) v.push_back(Random::NextUInt());
    return v;
  };
  Random::InitState(123);
  auto a = draw();
  Random::InitState(123);
  EXPECT_EQ(a, draw());
  Random::InitState(124);
  EXPECT_NE(a, draw());
}

}  // namespace
}  // namespace fs
