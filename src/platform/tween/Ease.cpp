/*
 * Turns a progress t into an eased progress and maps curves to and from their names. EaseValue
 * clamps t first, so the formulas and the helpers behind it can rely on [0, 1]; simple curves are
 * computed in place, while bounce, elastic, back and flash go to helpers. A NaN parameter travels
 * untouched to the helper, which puts its own default in. Names sit in a table indexed by the
 * enum's value, and parsing folds both sides before comparing.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/math/Math.h"
#include "platform/runtime/Log.h"

namespace fs {
namespace {

constexpr float kPi = Math::Pi;
constexpr float kBackOvershoot = 1.70158f;

// Four parabolas of the same steepness, each moved to its own low point. Since n is d squared,
// neighbouring pieces meet at height 1. At t = 0.5 the second applies: 7.5625 * (0.5 - 0.5455)^2 +
// 0.75 = 0.7656.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1.f / d) return n * t * t;
  if (t < 2.f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Amplitude and phase shift of the elastic curves: an amplitude below 1 cannot reach the end value,
// so it counts as 1.
void ElasticShape(float amplitude, float period, float& a, float& s) {
  // NaN is replaced first, as it would fail the test below and reach asin.
  a = std::isnan(amplitude) ? 1.f : amplitude;
  if (a < 1.f) {
    a = 1.f;
    s = period / 4.f;
  } else {
    // At a = 1 this gives period / 4 too, so the branches agree; 1 / a stays within asin's range.
    s = period / (2.f * kPi) * std::asin(1.f / a);
  }
}

float Elastic(Ease e, float t, float amplitude, float period) {
  // The ends are returned exactly because the formulas only come close: OutElastic with its
  // defaults would finish at about 1.0005.
  if (t <= 0.f) return 0.f;
  if (t >= 1.f) return 1.f;
  if (std::isnan(period) || period <= 0.f) period = e == Ease::InOutElastic ? 0.45f : 0.3f;
  float a, s;
  ElasticShape(amplitude, period, a, s);
  const float w = 2.f * kPi / period;
  switch (e) {
    case Ease::InElastic: t -= 1.f; return -(a * std::pow(2.f, 10.f * t) * std::sin((t - s) * w));
    case Ease::OutElastic: return a * std::pow(2.f, -10.f * t) * std::sin((t - s) * w) + 1.f;
    default:
      // t now runs from -1 to 1, and both halves give 0.5 at its middle.
      t = 2.f * t - 1.f;
      if (t < 0.f) return -0.5f * a * std::pow(2.f, 10.f * t) * std::sin((t - s) * w);
      return 0.5f * a * std::pow(2.f, -10.f * t) * std::sin((t - s) * w) + 1.f;
  }
}

float Back(Ease e, float t, float overshoot) {
  float s = std::isnan(overshoot) ? kBackOvershoot : overshoot;
  switch (e) {
    case Ease::InBack: return t * t * ((s + 1.f) * t - s);
    case Ease::OutBack: t -= 1.f; return t * t * ((s + 1.f) * t + s) + 1.f;
    default:
      // Each half is drawn at half height, so the overshoot is enlarged; with the default, the
      // curve still passes each end by about 0.1.
      s *= 1.525f;
      t *= 2.f;
      if (t < 1.f) return 0.5f * (t * t * ((s + 1.f) * t - s));
      t -= 2.f;
      return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
  }
}

// The flash family: `steps` strokes, alternately start -> end and end -> start, each shaped by the
// variant's quadratic. An even number of steps ends where it started.
float Flash(Ease e, float t, float steps) {
  float n = std::isnan(steps) ? 1.f : std::clamp(std::round(steps), 1.f, 1e6f);
  float p = t * n;
  // The cap keeps t = 1 in the last stroke, at u = 1. With 2 steps, p = 2 gives k = 1, s = 1 and a
  // result of 0.
  float k = std::min(std::floor(p), n - 1.f);
  float u = p - k;
  float s;
  switch (e) {
    case Ease::InFlash: s = u * u; break;
    case Ease::OutFlash: s = u * (2.f - u); break;
    case Ease::InOutFlash: s = u < 0.5f ? 2.f * u * u : 1.f - 2.f * (1.f - u) * (1.f - u); break;
    default: s = u; break;
  }
  return std::fmod(k, 2.f) == 0.f ? s : 1.f - s;
}

// The order must match enum Ease, whose value is the index; a short list would leave null pointers
// at the end.
constexpr const char* kNames[kEaseCount] = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce", "Flash",     "InFlash",   "OutFlash",   "InOutFlash",
};

// Lower-case letters and digits only, without a leading "ease".
std::string Folded(std::string_view name) {
  std::string out;
  for (char c : name)
    if (std::isalnum(static_cast<unsigned char>(c)))
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // A bare "ease" is kept whole, so it is looked up as a name and not found.
  if (out.size() > 4 && out.compare(0, 4, "ease") == 0) out.erase(0, 4);
  return out;
}

}  // namespace

float EaseValue(Ease e, float t, float overshootOrAmplitude, float period) {
  if (!(t > 0.f)) t = 0.f;  // NaN too
  if (t > 1.f) t = 1.f;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine: return std::sin(t * kPi / 2.f);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.f);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2.f - t);
    case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1.f;
      return u * u * u + 1.f;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4.f * t * t * t;
      float u = 2.f * t - 2.f;
      return 0.5f * (u * u * u + 2.f);
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      float u = t - 1.f;
      return 1.f - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8.f * t * t * t * t;
      float u = 2.f * t - 2.f;
      return 1.f - 0.5f * u * u * u * u;
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
      float u = t - 1.f;
      return u * u * u * u * u + 1.f;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16.f * t * t * t * t * t;
      float u = 2.f * t - 2.f;
      return 0.5f * (u * u * u * u * u + 2.f);
    }
    // 2^-10 is not 0, so the start is given exactly; OutExpo does the same at its end and
    // InOutExpo at both.
    case Ease::InExpo: return t == 0.f ? 0.f : std::pow(2.f, 10.f * (t - 1.f));
    case Ease::OutExpo: return t == 1.f ? 1.f : 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
      if (t == 0.f || t == 1.f) return t;
      if (t < 0.5f) return 0.5f * std::pow(2.f, 20.f * t - 10.f);
      return 1.f - 0.5f * std::pow(2.f, -20.f * t + 10.f);
    case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
    case Ease::OutCirc: return std::sqrt((2.f - t) * t);
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1.f - std::sqrt(1.f - 4.f * t * t));
      float u = 2.f * t - 2.f;
      return 0.5f * (std::sqrt(1.f - u * u) + 1.f);
    }
    case Ease::InBack:
    case Ease::OutBack:
    case Ease::InOutBack: return Back(e, t, overshootOrAmplitude);
    case Ease::InElastic:
    case Ease::OutElastic:
    case Ease::InOutElastic: return Elastic(e, t, overshootOrAmplitude, period);
    case Ease::InBounce: return 1.f - OutBounce(1.f - t);
    case Ease::OutBounce: return OutBounce(t);
    // Each half squeezes a whole bounce into half the range: t = 0.25 gives 0.5 * (1 -
    // OutBounce(0.5)) = 0.117.
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.f - OutBounce(1.f - 2.f * t)) : 0.5f * OutBounce(2.f * t - 1.f) + 0.5f;
    case Ease::Flash:
    case Ease::InFlash:
    case Ease::OutFlash:
    case Ease::InOutFlash: return Flash(e, t, overshootOrAmplitude);
  }
  // Reached only by a value outside the enum, which then acts as Linear, the name EaseName gives
  // it.
  return t;
}

const char* EaseName(Ease e) {
  int i = static_cast<int>(e);
  return i >= 0 && i < kEaseCount ? kNames[i] : "Linear";
}

std::optional<Ease> ParseEase(std::string_view name) {
  std::string want = Folded(name);
  if (want.empty()) return std::nullopt;
  for (int i = 0; i < kEaseCount; ++i)
    if (Folded(kNames[i]) == want) return static_cast<Ease>(i);
  return std::nullopt;
}

Ease ParseEaseOr(std::string_view name, std::string_view owner) {
  if (std::optional<Ease> e = ParseEase(name)) return *e;
  Log::Warning(std::string(owner) + ": unknown ease '" + std::string(name) + "'; using " + EaseName(kDefaultEase));
  return kDefaultEase;
}

}  // namespace fs
