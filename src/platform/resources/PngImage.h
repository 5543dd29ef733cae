#pragma once
// PngImage: decoding PNG files (libpng) into 8-bit RGBA, with limits checked on the header before
// any pixel memory is asked for. Hostile files (truncated, empty image data, giant sizes, bad
// chunks) give an error text, never a crash or a huge allocation.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fs {

struct PngImage {
  // Largest width or height taken; 4096 x 4096 RGBA is 64 MB.
  static constexpr int kMaxSide = 4096;
  // Largest file read (the game's images are a few KB).
  static constexpr size_t kMaxFileBytes = size_t(32) << 20;

  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes

  // Decodes `bytes`; rows run from the top, or from the bottom with `bottomFirst` (textures). False,
  // with a short reason in `error` ("it is not a PNG image", "its size 9000x2 is outside 1..4096",
  // "it does not decode (...)"), and `out` empty, when the file cannot be used.
  static bool Decode(std::string_view bytes, PngImage& out, std::string& error, bool bottomFirst = false,
                     int maxSide = kMaxSide);
};

}  // namespace fs
