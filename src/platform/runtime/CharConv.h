#pragma once
// <charconv> and <bit> as C++20 has them, on every standard library the game builds with.
// The web build's libc++ (13) has neither std::bit_cast nor the floating-point std::to_chars and
// std::from_chars; there this header supplies them with the standard's behaviour (shortest
// round-trip output, "C" locale, out-of-range input refused with the value left alone), parsing
// over fast_float. Everywhere else it only includes the standard headers.
#include <bit>
#include <charconv>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

#include "fast_float.h"

namespace std {

template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

namespace fs_charconv {

template <class T>
from_chars_result FromChars(const char* first, const char* last, T& value, chars_format fmt) {
  if (fmt == chars_format::hex) return {first, errc::invalid_argument};
  fast_float::chars_format ff = fmt == chars_format::fixed        ? fast_float::chars_format::fixed
                                : fmt == chars_format::scientific ? fast_float::chars_format::scientific
                                                                  : fast_float::chars_format::general;
  T parsed{};
  fast_float::from_chars_result r = fast_float::from_chars(first, last, parsed, ff);
  if (r.ec != errc()) return {first, r.ec};
  // fast_float rounds a value past the type's range to infinity and one below it to zero; the
  // standard calls both out of range and leaves the value as it was.
  const char* p = first;
  if (p != r.ptr && *p == '-') ++p;
  bool spelledSpecial = p != r.ptr && (*p == 'i' || *p == 'I' || *p == 'n' || *p == 'N');
  if (std::isinf(parsed) && !spelledSpecial) return {r.ptr, errc::result_out_of_range};
  if (parsed == 0 && !spelledSpecial) {
    for (const char* q = p; q != r.ptr && *q != 'e' && *q != 'E'; ++q)
      if (*q >= '1' && *q <= '9') return {r.ptr, errc::result_out_of_range};
  }
  value = parsed;
  return {r.ptr, errc()};
}

inline to_chars_result Copy(char* first, char* last, const char* text, size_t n) {
  if (static_cast<size_t>(last - first) < n) return {last, errc::value_too_large};
  memcpy(first, text, n);
  return {first + n, errc()};
}

// The shortest digits that read back as `value`, in the shorter of the fixed and the scientific
// form (fixed on a tie), as the standard asks of to_chars without a format.
template <class T>
to_chars_result Shortest(char* first, char* last, T value) {
  if (std::isnan(value)) return Copy(first, last, std::signbit(value) ? "-nan" : "nan", std::signbit(value) ? 4 : 3);
  if (std::isinf(value)) return Copy(first, last, value < 0 ? "-inf" : "inf", value < 0 ? 4 : 3);
  if (value == 0) return Copy(first, last, std::signbit(value) ? "-0" : "0", std::signbit(value) ? 2 : 1);
  char sci[64];
  int digitsWanted = 1;
  for (; digitsWanted <= numeric_limits<T>::max_digits10; ++digitsWanted) {
    snprintf(sci, sizeof sci, "%.*e", digitsWanted - 1, static_cast<double>(value));
    T back = is_same_v<T, float> ? static_cast<T>(strtof(sci, nullptr)) : static_cast<T>(strtod(sci, nullptr));
    if (back == value) break;
  }
  // sci is "-d.ddde±XX": take the digits and the exponent apart.
  const char* s = sci;
  bool negative = *s == '-';
  if (negative) ++s;
  char digits[32];
  int n = 0;
  for (; *s && *s != 'e'; ++s)
    if (*s != '.') digits[n++] = *s;
  int exponent = atoi(s + 1);
  char fixed[400];
  int f = 0;
  if (negative) fixed[f++] = '-';
  if (exponent >= 0) {
    for (int i = 0; i <= exponent || i < n; ++i) {
      if (i == exponent + 1) fixed[f++] = '.';
      fixed[f++] = i < n ? digits[i] : '0';
    }
  } else {
    fixed[f++] = '0';
    fixed[f++] = '.';
    for (int i = 0; i < -exponent - 1; ++i) fixed[f++] = '0';
    for (int i = 0; i < n; ++i) fixed[f++] = digits[i];
  }
  // The scientific form as to_chars writes it: no dot for one digit, two exponent digits at least.
  char shortSci[64];
  int k = 0;
  if (negative) shortSci[k++] = '-';
  shortSci[k++] = digits[0];
  if (n > 1) {
    shortSci[k++] = '.';
    for (int i = 1; i < n; ++i) shortSci[k++] = digits[i];
  }
  k += snprintf(shortSci + k, sizeof shortSci - k, "e%c%02d", exponent < 0 ? '-' : '+',
                exponent < 0 ? -exponent : exponent);
  if (f <= k) {
    // A whole number past its shortest digits is written with its exact digits (123456792, not
    // 123456790: the same length, and the standard takes the one nearest the value).
    if (exponent >= n) f = snprintf(fixed, sizeof fixed, "%.0f", static_cast<double>(value));
    return Copy(first, last, fixed, static_cast<size_t>(f));
  }
  return Copy(first, last, shortSci, static_cast<size_t>(k));
}

inline to_chars_result Fixed(char* first, char* last, double value, int precision) {
  if (std::isnan(value)) return Copy(first, last, std::signbit(value) ? "-nan" : "nan", std::signbit(value) ? 4 : 3);
  if (std::isinf(value)) return Copy(first, last, value < 0 ? "-inf" : "inf", value < 0 ? 4 : 3);
  char buf[400];
  int n = snprintf(buf, sizeof buf, "%.*f", precision, value);
  if (n < 0 || static_cast<size_t>(n) >= sizeof buf) return {last, errc::value_too_large};
  return Copy(first, last, buf, static_cast<size_t>(n));
}

}  // namespace fs_charconv

inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format fmt = chars_format::general) {
  return fs_charconv::FromChars(first, last, value, fmt);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format fmt = chars_format::general) {
  return fs_charconv::FromChars(first, last, value, fmt);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return fs_charconv::Shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return fs_charconv::Shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format fmt, int precision) {
  if (fmt == chars_format::fixed) return fs_charconv::Fixed(first, last, value, precision);
  char pattern[8];
  snprintf(pattern, sizeof pattern, "%%.*%c",
           fmt == chars_format::scientific ? 'e'
           : fmt == chars_format::hex      ? 'a'
                                           : 'g');
  char buf[400];
  int n = snprintf(buf, sizeof buf, pattern, precision, value);
  if (n < 0 || static_cast<size_t>(n) >= sizeof buf) return {last, errc::value_too_large};
  return fs_charconv::Copy(first, last, buf, static_cast<size_t>(n));
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format fmt, int precision) {
  return to_chars(first, last, static_cast<double>(value), fmt, precision);
}

}  // namespace std
#endif
