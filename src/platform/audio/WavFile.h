#pragma once
// WavFile: reads RIFF/WAVE sound files (PCM 8, 16 or 24-bit integer, or 32-bit float; mono or
// stereo; any common sample rate) into float PCM. Hostile or broken files give an error, never a crash.
#include <string>
#include <string_view>

#include "platform/audio/Pcm.h"

namespace fs {

class WavFile {
 public:
  // Decodes the bytes of a WAV file into `out`; on failure returns false and says why in `error`.
  static bool Decode(std::string_view bytes, Pcm& out, std::string& error);
  // Encodes PCM as a 16-bit WAV file (tools and tests).
  static std::string Encode16(const Pcm& pcm);
};

}  // namespace fs
