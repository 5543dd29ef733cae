#pragma once
// PngWriter: writes RGBA pixels (rows from the top) as a PNG file.
#include <cstdint>
#include <string>
#include <vector>

namespace fs::PngWriter {
// False when the file cannot be written.
bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
}  // namespace fs::PngWriter
