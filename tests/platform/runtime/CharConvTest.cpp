// std::to_chars, std::from_chars and std::bit_cast as the game uses them. On the desktop this is the
// standard library; in the web build, the stand-in of platform/runtime/CharConv.h (run under node),
// which must give the same texts and refuse the same input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

#include "platform/runtime/CharConv.h"

namespace {

template <class T>
std::string Shortest(T v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buf, r.ptr);
}

TEST(CharConv, ShortestTextReadsBackAndPrefersTheShorterForm) {
  struct Case {
    double value;
    const char* asDouble;
    const char* asFloat;
  };
  const Case cases[] = {
      {0.0, "0", "0"},
      {-0.0, "-0", "-0"},
      {1.0, "1", "1"},
      {10.0, "10", "10"},
      {2.5, "2.5", "2.5"},
      {0.1, "0.1", "0.1"},
      {-1.5, "-1.5", "-1.5"},
      {1234500.0, "1234500", "1234500"},
      {0.0012345, "0.0012345", "0.0012345"},
      {1e20, "1e+20", "1e+20"},
      {1.5e-7, "1.5e-07", "1.5e-07"},
      {123456789.0, "123456789", "123456792"},
      {1e-5, "1e-05", "1e-05"},
      {100000.0, "1e+05", "1e+05"},
      {1e15, "1e+15", "1e+15"},
      {123000.0, "123000", "123000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Shortest(c.value), c.asDouble) << c.value;
    EXPECT_EQ(Shortest(static_cast<float>(c.value)), c.asFloat) << c.value;
  }
  // Every float of a spread reads back exactly from its shortest text.
  for (uint32_t bits = 0x00800000u; bits < 0x7f000000u; bits += 0x00f3a1d7u) {
    float f = std::bit_cast<float>(bits);
    std::string text = Shortest(f);
    float back = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(r.ec, std::errc()) << text;
    EXPECT_EQ(std::bit_cast<uint32_t>(back), bits) << text;
  }
}

TEST(CharConv, FixedDecimalsAndATooSmallBuffer) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, 2.345, std::chars_format::fixed, 1);
  EXPECT_EQ(std::string(buf, r.ptr), "2.3");
  r = std::to_chars(buf, buf + sizeof buf, -0.5, std::chars_format::fixed, 3);
  EXPECT_EQ(std::string(buf, r.ptr), "-0.500");
  r = std::to_chars(buf, buf + 2, 12345.0);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  EXPECT_EQ(r.ptr, buf + 2);
}

TEST(CharConv, ParsingStopsWhereTheNumberEndsAndRefusesWhatIsOutOfRange) {
  struct Case {
    const char* text;
    std::errc ec;
    size_t consumed;
    double value;  // the value after the call (the old one, 7, where it must stay)
  };
  const Case cases[] = {
      {"1.5", std::errc(), 3, 1.5},
      {"-2e3x", std::errc(), 4, -2000.0},
      {"1e999", std::errc::result_out_of_range, 5, 7.0},
      {"-1e999", std::errc::result_out_of_range, 6, 7.0},
      {"1e-999", std::errc::result_out_of_range, 6, 7.0},
      {"0e-999", std::errc(), 6, 0.0},
      {"+1", std::errc::invalid_argument, 0, 7.0},
      {" 1", std::errc::invalid_argument, 0, 7.0},
      {"", std::errc::invalid_argument, 0, 7.0},
      {"abc", std::errc::invalid_argument, 0, 7.0},
      {"inf", std::errc(), 3, std::numeric_limits<double>::infinity()},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    double d = 7.0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), d);
    EXPECT_EQ(r.ec, c.ec) << text;
    if (c.ec != std::errc::invalid_argument) {
      EXPECT_EQ(static_cast<size_t>(r.ptr - text.data()), c.consumed) << text;
    }
    EXPECT_EQ(d, c.value) << text;
  }
  // A float's range ends long before a double's.
  float f = 7.f;
  std::string big = "1e39";
  EXPECT_EQ(std::from_chars(big.data(), big.data() + big.size(), f).ec, std::errc::result_out_of_range);
  EXPECT_EQ(f, 7.f);
}

}  // namespace
