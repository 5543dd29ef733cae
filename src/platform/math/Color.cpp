/*
 * Computes colours, gradients and curves. A gradient blends its colour keys and alpha keys as two
 * separate tracks, while a curve uses its tangents for a cubic between keys. Both hold the end
 * key's value outside their range and rely on keys sorted by time.
 */
#include "platform/math/Color.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace fs {
namespace {
float Clamp01(float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Color Color::Lerp(const Color& a, const Color& b, float t) {
  t = Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::optional<Color> Color::FromHex(std::string_view s) {
  if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return std::nullopt;
  float c[4] = {1, 1, 1, 1};
  // Seven characters give three rounds, so alpha keeps its preset 1; nine give four. "#ff8000"
  // becomes 1, 128 / 255 = 0.502 and 0.
  for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    c[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  return Color{c[0], c[1], c[2], c[3]};
}

std::string Color::ToHex() const {
  // Adding 0.5 makes the cast round to nearest: 0.5 gives 128, written as 80. The clamp keeps each
  // channel to two digits.
  auto byte = [](float v) { return static_cast<int>(Clamp01(v) * 255.f + 0.5f); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(r), byte(g), byte(b), byte(a));
  return buf;
}

Color Gradient::Evaluate(float t) const {
  Color out = Color::White();
  // Shared by both tracks: value handles the flat ends, mix the inside. An empty track leaves out
  // untouched, hence white or opaque.
  auto blend = [t](const auto& keys, auto value, auto mix) {
    if (keys.empty()) return;
    if (t <= keys.front().time) return value(keys.front());
    if (t >= keys.back().time) return value(keys.back());
    for (size_t i = 1; i < keys.size(); ++i)
      if (t <= keys[i].time) {
        // Two inner keys at one time make a hard step: exactly there the earlier one counts, just
        // past it the later one.
        float span = keys[i].time - keys[i - 1].time;
        mix(keys[i - 1], keys[i], span > 0.f ? (t - keys[i - 1].time) / span : 1.f);
        return;
      }
  };
  blend(
      colorKeys, [&](const ColorKey& k) { out = Color{k.color.r, k.color.g, k.color.b, out.a}; },
      [&](const ColorKey& a, const ColorKey& b, float f) {
        // The alpha stored in colour keys is ignored; only the alpha track sets out.a.
        Color c = Color::Lerp(a.color, b.color, f);
        out = Color{c.r, c.g, c.b, out.a};
      });
  blend(
      alphaKeys, [&](const AlphaKey& k) { out.a = k.alpha; },
      [&](const AlphaKey& a, const AlphaKey& b, float f) { out.a = a.alpha + (b.alpha - a.alpha) * f; });
  return out;
}

float Curve::Evaluate(float time) const {
  if (keys.empty()) return 0.f;
  if (std::isnan(time)) return keys.front().value;  // no key range holds NaN
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key later than time. The returns above ensure that it exists and has a key
  // before it.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  const Key& b = *it;
  const Key& a = *(it - 1);
  float dt = b.time - a.time;
  if (dt <= 0.f) return b.value;
  // Tangents are slopes per unit of time, so they are scaled by dt. Halfway, both values weigh 0.5
  // and the tangents 0.125 and -0.125.
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

// Giving both tangents the slope of the line makes the cubic exactly straight. Equal times get
// slope 0 instead of a division by zero.
Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.f;
  return Curve{{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}

Curve Curve::Constant(float value) { return Curve{{{0.f, value, 0.f, 0.f}, {1.f, value, 0.f, 0.f}}}; }

}  // namespace fs
