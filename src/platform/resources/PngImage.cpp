/*
 * Decodes a PNG held in memory into RGBA pixels with libpng's simplified API. Cheap checks come
 * first: file size, signature, then the header's dimensions, and only then is the pixel buffer
 * allocated. `out` is emptied at the start and filled at the end, so a failure leaves an empty
 * image and a reason in `error`.
 */
#include "platform/resources/PngImage.h"

#include <png.h>

namespace fs {

bool PngImage::Decode(std::string_view bytes, PngImage& out, std::string& error, bool bottomFirst, int maxSide) {
  out = PngImage{};
  if (bytes.empty() || bytes.size() > kMaxFileBytes) {
    error = "the file is empty or too large";
    return false;
  }
  if (bytes.size() < 8 || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.data()), 0, 8) != 0) {
    error = "it is not a PNG image";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  // The header first: the size is checked before a byte of pixels is asked for.
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = std::string("it does not decode (") + image.message + ")";
    png_image_free(&image);
    return false;
  }
  if (image.width == 0 || image.height == 0 || image.width > png_uint_32(maxSide) ||
      image.height > png_uint_32(maxSide)) {
    error = "its size " + std::to_string(image.width) + "x" + std::to_string(image.height) + " is outside 1.." +
            std::to_string(maxSide);
    png_image_free(&image);
    return false;
  }
  // libpng converts other colour layouts to this one, hence 4 bytes a pixel below.
  image.format = PNG_FORMAT_RGBA;
  const size_t row = size_t(image.width) * 4;
  std::vector<uint8_t> pixels(row * image.height);
  // A negative stride stores the last row first.
  const png_int_32 stride = bottomFirst ? -png_int_32(row) : png_int_32(row);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), stride, nullptr)) {
    error = std::string("it does not decode (") + image.message + ")";
    png_image_free(&image);
    return false;
  }
  // Frees libpng's internal state; width and height live in the struct itself and stay readable.
  png_image_free(&image);
  out.width = int(image.width);
  out.height = int(image.height);
  out.rgba = std::move(pixels);
  return true;
}

}  // namespace fs
