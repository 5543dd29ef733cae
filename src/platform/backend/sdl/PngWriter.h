#pragma once
// PngWriter: writes RGBA pixels (rows from the top) as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace fs::PngWriter {
// The PNG file's bytes; empty when the size or the pixels are wrong.
std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgba);
// False when the file cannot be written.
bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
}  // namespace fs::PngWriter
