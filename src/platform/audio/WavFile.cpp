/*
 * Reads and writes WAV bytes held in memory. Decode first walks the chunks, noting the format
 * fields and where the sample data lies, then checks that it can handle them, and only then fills
 * out, so on failure out is unchanged and error holds the reason. Encode16 writes a fixed header
 * followed by 16-bit samples.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace fs {

namespace {

// The top byte is cast before the shift, because as a plain int it could run into the sign bit.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::string& s, uint16_t v) {
  s.push_back(static_cast<char>(v & 0xff));
  s.push_back(static_cast<char>(v >> 8));
}

}  // namespace

bool WavFile::Decode(std::string_view bytes, Pcm& out, std::string& error) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t size = bytes.size();
  if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0) {
    error = "not a WAV file (no RIFF/WAVE header)";
    return false;
  }
  bool haveFormat = false;
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  const unsigned char* data = nullptr;
  size_t dataSize = 0;
  size_t at = 12;
  while (at + 8 <= size) {
    uint32_t chunk = U32(p + at + 4);
    const unsigned char* body = p + at + 8;
    size_t available = size - (at + 8);
    if (std::memcmp(p + at, "fmt ", 4) == 0) {
      if (chunk < 16 || chunk > available) {
        error = "its format chunk is cut short";
        return false;
      }
      format = U16(body);
      channels = U16(body + 2);
      rate = U32(body + 4);
      bits = U16(body + 14);
      if (format == 0xFFFE && chunk >= 26) format = U16(body + 24);  // extensible: the sub-format's first two bytes
      haveFormat = true;
    } else if (std::memcmp(p + at, "data", 4) == 0) {
      data = body;
      dataSize = std::min<size_t>(chunk, available);  // a writer that never patched the size: take what is there
    }
    if (chunk > available) break;
    // Chunks start on even offsets: one of 5 bytes moves at on by 8 + 5 + 1 = 14.
    at += 8 + chunk + (chunk & 1u);
  }
  if (!haveFormat) {
    error = "it has no format chunk";
    return false;
  }
  if (!data) {
    error = "it has no data chunk";
    return false;
  }
  bool integer = format == 1 && (bits == 8 || bits == 16 || bits == 24);
  bool floating = format == 3 && bits == 32;
  if (!integer && !floating) {
    error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) +
            " bits (PCM 8, 16 or 24-bit, or 32-bit float)";
    return false;
  }
  if (channels != 1 && channels != 2) {
    error = std::to_string(channels) + " channels (mono or stereo only)";
    return false;
  }
  if (rate < 8000 || rate > 192000) {
    error = "sample rate " + std::to_string(rate) + " Hz is outside 8000-192000";
    return false;
  }
  size_t width = bits / 8;
  // Drops a partial last frame: 10 bytes of 16-bit stereo are 5 samples, 2 whole frames, so count
  // is 4.
  size_t count = dataSize / width / channels * channels;
  out.channels = channels;
  out.sampleRate = static_cast<int>(rate);
  out.samples.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* s = data + i * width;
    float v = 0.f;
    if (floating) {
      uint32_t raw = U32(s);
      std::memcpy(&v, &raw, 4);
      // NaN or infinity in the file becomes silence, so it cannot spread into sums made with the
      // samples.
      if (!std::isfinite(v)) v = 0.f;
    } else if (bits == 8) {
      v = (static_cast<int>(s[0]) - 128) / 128.f;
    } else if (bits == 16) {
      v = static_cast<int16_t>(U16(s)) / 32768.f;
    } else {
      // The three bytes go to the top of the word so that the shift back down carries the sign: 00
      // 00 80 becomes 0x80000000, then -8388608, which gives -1.
      int32_t x = static_cast<int32_t>(static_cast<uint32_t>(s[0]) << 8 | static_cast<uint32_t>(s[1]) << 16 |
                                       static_cast<uint32_t>(s[2]) << 24) >>
                  8;
      v = static_cast<float>(x) / 8388608.f;
    }
    out.samples[i] = v;
  }
  return true;
}

std::string WavFile::Encode16(const Pcm& pcm) {
  std::string s;
  uint32_t dataSize = static_cast<uint32_t>(pcm.samples.size() * 2);
  s += "RIFF";
  // The size counts what follows it: 4 bytes of WAVE, 24 of format chunk and 8 of data chunk
  // header make 36.
  Put32(s, 36 + dataSize);
  s += "WAVEfmt ";
  Put32(s, 16);
  Put16(s, 1);
  Put16(s, static_cast<uint16_t>(pcm.channels));
  Put32(s, static_cast<uint32_t>(pcm.sampleRate));
  Put32(s, static_cast<uint32_t>(pcm.sampleRate * pcm.channels * 2));
  Put16(s, static_cast<uint16_t>(pcm.channels * 2));
  Put16(s, 16);
  s += "data";
  Put32(s, dataSize);
  for (float v : pcm.samples) {
    float c = std::clamp(v, -1.f, 1.f);
    // Full scale is 32767 both ways, so -1 is stored as -32767; Decode divides by 32768, so 1
    // reads back as about 0.99997.
    Put16(s, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.f))));
  }
  return s;
}

}  // namespace fs
