#pragma once
// Ease curves: progress t in [0, 1] -> eased progress. The standard family (Sine .. Bounce in In, Out
// and InOut) follows Robert Penner's equations; the flash family blinks between start and end.
#include <limits>
#include <optional>
#include <string_view>

namespace fs {

enum class Ease : unsigned char {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutFlash) + 1;
// The ease of every tween that does not set one.
inline constexpr Ease kDefaultEase = Ease::OutQuad;
// "Use the ease's own default" for the two ease parameters.
inline constexpr float kEaseDefault = std::numeric_limits<float>::quiet_NaN();

// ---- evaluation
// Eased progress at t (clamped to [0, 1]); 0 at t = 0 and 1 at t = 1, except a flash ease with an
// even step count, which ends on 0 (the start value).
// overshootOrAmplitude: Back's overshoot (default 1.70158), Elastic's amplitude (default 1; values
//   below 1 count as 1), the flash family's number of steps (rounded, default 1; 2 x blinks makes it
//   blink and end where it started).
// period: Elastic's period as a fraction of the duration (default 0.3, 0.45 for InOutElastic).
float EaseValue(Ease ease, float t, float overshootOrAmplitude = kEaseDefault, float period = kEaseDefault);

// ---- names (for content)
// "OutQuad", "InOutSine", "Flash", ...
const char* EaseName(Ease ease);
// Reads a name in any case, with or without separators and an "ease" prefix: "OutQuad", "out-quad",
// "out_quad", "easeOutQuad", "in out sine". Empty when the name is unknown.
std::optional<Ease> ParseEase(std::string_view name);
// For content: the ease of that name, or the default ease with one warning naming `owner` and the
// name that was not found.
Ease ParseEaseOr(std::string_view name, std::string_view owner);

}  // namespace fs
