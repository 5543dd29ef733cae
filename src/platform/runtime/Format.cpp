/*
 * Turns numbers into text and text into numbers through to_chars and from_chars, which ignore the
 * locale. Both Number overloads share Shortest, and Fixed falls back to it for values it cannot
 * lay out. The parsers accept one leading plus sign, which from_chars would refuse.
 */
#include "platform/runtime/Format.h"

#include <cmath>

#include "platform/runtime/CharConv.h"

namespace fs::Format {
namespace {
template <class T>
std::string Shortest(T v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // Negative zero also equals 0, so this assignment drops its sign.
  if (v == 0) v = 0;  // no "-0"
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}
}  // namespace

std::string Number(float v) { return Shortest(v); }
std::string Number(double v) { return Shortest(v); }

std::string Fixed(double v, int decimals) {
  if (!std::isfinite(v)) return Shortest(v);
  char buf[512];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals < 0 ? 0 : decimals);
  if (r.ec != std::errc()) return Shortest(v);
  return std::string(buf, r.ptr);
}

std::optional<float> ParseFloat(std::string_view text) {
  float v = 0;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // The end pointer must reach the end of the text, so "12abc" is refused instead of read as 12.
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

std::optional<int> ParseInt(std::string_view text) {
  int v = 0;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || r.ec != std::errc() || r.ptr != text.data() + text.size()) return std::nullopt;
  return v;
}

}  // namespace fs::Format
