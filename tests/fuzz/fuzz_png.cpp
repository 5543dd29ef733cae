// Fuzzes the PNG decoder: any bytes must decode or be refused with a reason, without a crash, a
// leak, undefined behaviour or an allocation past the size limit; what decodes has the size it says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/resources/PngImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fs;
  PngImage image;
  std::string error;
  // A smaller side than the game's keeps every run within the fuzzer's memory limit.
  bool ok =
      PngImage::Decode(std::string_view(reinterpret_cast<const char*>(data), size), image, error, size % 2 == 0, 1024);
  if (!ok) {
    if (error.empty() || !image.rgba.empty()) std::abort();
    return 0;
  }
  if (image.width < 1 || image.height < 1 || image.width > 1024 || image.height > 1024 ||
      image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
    std::abort();
  return 0;
}
