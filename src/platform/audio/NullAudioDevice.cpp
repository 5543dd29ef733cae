#include "platform/audio/NullAudioDevice.h"

#include <cmath>
#include <mutex>

#include "platform/audio/Mixer.h"

namespace fs {

void NullAudioDevice::Update(float unscaledDelta) {
  if (!_mixer || !(unscaledDelta > 0.f)) return;
  // Whole frames only; the remainder is carried, so many short frames add up to the right time.
  _owed += static_cast<double>(unscaledDelta) * _sampleRate;
  double whole = std::floor(_owed + 1e-6);
  _owed -= whole;
  if (_owed < 0.0) _owed = 0.0;
  auto frames = static_cast<int64_t>(whole);
  if (frames <= 0) return;
  std::lock_guard lock(_mixer->mutex());
  if (!_capture && _audible) {
    _scratch.resize(2 * static_cast<size_t>(frames));
    _mixer->Mix(_scratch.data(), static_cast<int>(frames));
    return;
  }
  if (!_capture) {
    _mixer->Advance(frames);
    return;
  }
  size_t at = _captured.size();
  _captured.resize(at + 2 * static_cast<size_t>(frames));
  _mixer->Mix(_captured.data() + at, static_cast<int>(frames));
}

}  // namespace fs
