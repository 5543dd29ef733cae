#pragma once
// Colours (linear 0-1 floats with alpha), gradients and curves: the value kinds designers set.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs {

struct Color {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
  bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static Color Lerp(const Color& a, const Color& b, float t);  // t clamped
  // "#rrggbb" or "#rrggbbaa" (case-insensitive); empty when malformed.
  static std::optional<Color> FromHex(std::string_view text);
  std::string ToHex() const;  // "#rrggbbaa"
};

// A colour that varies over [0, 1]: colour keys and alpha keys, blended linearly between keys.
struct Gradient {
  struct ColorKey {
    float time = 0;
    Color color;
    bool operator==(const ColorKey&) const = default;
  };
  struct AlphaKey {
    float time = 0;
    float alpha = 1;
    bool operator==(const AlphaKey&) const = default;
  };
  std::vector<ColorKey> colorKeys;  // sorted by time; none means white
  std::vector<AlphaKey> alphaKeys;  // sorted by time; none means opaque
  bool operator==(const Gradient&) const = default;

  Color Evaluate(float t) const;
};

// A float over time through keys with tangents (cubic Hermite between keys, flat outside them).
struct Curve {
  struct Key {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
    bool operator==(const Key&) const = default;
  };
  std::vector<Key> keys;  // sorted by time
  bool operator==(const Curve&) const = default;

  float Evaluate(float time) const;  // 0 for an empty curve
  static Curve Linear(float t0, float v0, float t1, float v1);
  static Curve Constant(float value);
};

}  // namespace fs
