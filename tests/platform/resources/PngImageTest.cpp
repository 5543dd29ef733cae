// PNG decoding: real images come out as RGBA with the right rows first; hostile files are refused
// with a reason and never crash or ask for memory past the size limit.
#include <gtest/gtest.h>

#include <string>

#include "platform/resources/PngImage.h"
#include "platform/storage/TempFolder.h"

namespace fs {
namespace {

// Feeds PngImage::Decode bytes read from the fixtures folder and compares pixels, row order and
// error texts. The first test decodes twice into one image, so the second decode must replace the
// first completely. The second test walks a table of bad inputs and gives each case a fresh image
// and error, so nothing carries over from the case before.
const std::string kFixtures = std::string(FS_SOURCE_DIR) + "/tests/fixtures/";

std::string Bytes(const std::string& file) { return test::ReadBytes(kFixtures + file); }

TEST(PngImage, DecodesEveryKindOfPixelIntoRgba) {
  PngImage image;
  std::string error;
  ASSERT_TRUE(PngImage::Decode(Bytes("fuzz/png/palette-transparent.png"), image, error)) << error;
  ASSERT_EQ(image.width, 4);
  ASSERT_EQ(image.height, 3);
  ASSERT_EQ(image.rgba.size(), 4u * 3u * 4u);
  // A pixel takes four bytes, so in an image 4 wide pixel(2, 1) starts at byte (1 * 4 + 2) * 4 =
  // 24. The lambda holds image by reference and therefore reads whatever was decoded last.
  auto pixel = [&](int x, int y) {
    const uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," + std::to_string(p[3]);
  };
  EXPECT_EQ(pixel(0, 0), "255,0,0,255");
  EXPECT_EQ(pixel(1, 0), "0,255,0,128");
  EXPECT_EQ(pixel(2, 0), "0,0,255,0");

  ASSERT_TRUE(PngImage::Decode(Bytes("fuzz/png/grey16.png"), image, error)) << error;
  EXPECT_EQ(pixel(2, 1), "255,255,255,255");
  EXPECT_EQ(pixel(0, 1), "0,0,0,255");

  // Rows from the bottom for textures: the first row in memory is the image's last.
  PngImage top, bottom;
  ASSERT_TRUE(PngImage::Decode(Bytes("render/Sprites/Frame.png"), top, error)) << error;
  ASSERT_TRUE(PngImage::Decode(Bytes("render/Sprites/Frame.png"), bottom, error, true)) << error;
  const size_t row = size_t(top.width) * 4;
  // Row y of one copy must equal row height - 1 - y of the other, so row 0 pairs with the last.
  for (int y = 0; y < top.height; ++y)
    EXPECT_TRUE(std::equal(top.rgba.begin() + y * row, top.rgba.begin() + (y + 1) * row,
                           bottom.rgba.begin() + (top.height - 1 - y) * row))
        << y;
}

TEST(PngImage, HostileFilesAreRefusedWithAReason) {
  struct Case {
    std::string bytes;
    const char* name;
    const char* errorStart;
  };
  // The first 40 bytes of a PNG hold the 8 byte signature, the 25 byte header chunk and 7 bytes of
  // the next chunk, so "cut short" is still recognised as a PNG and fails in decoding.
  const Case cases[] = {
      {Bytes("hostile-png/empty-idat-null-pointer.png"), "empty image data", "it does not decode ("},
      {Bytes("hostile-png/huge-allocation.png"), "huge allocation", "it does not decode ("},
      {Bytes("hostile-png/decoder-crash-2.png"), "truncated", "it does not decode ("},
      {Bytes("render/Textures/TooWide.png"), "too wide", "its size 4097x1 is outside 1..4096"},
      {"", "empty", "the file is empty or too large"},
      {"GIF89a", "not a PNG", "it is not a PNG image"},
      {Bytes("fuzz/png/grey16.png").substr(0, 40), "cut short", "it does not decode ("},
  };
  for (const Case& c : cases) {
    PngImage image;
    std::string error;
    EXPECT_FALSE(PngImage::Decode(c.bytes, image, error)) << c.name;
    // Only the start is compared, because the text after the open bracket differs with the cause.
    EXPECT_TRUE(error.starts_with(c.errorStart)) << c.name << ": " << error;
    EXPECT_TRUE(image.rgba.empty()) << c.name;
  }
}

}  // namespace
}  // namespace fs
