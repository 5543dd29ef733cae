// The font atlas's cache file: a start with a cache reads the very atlas a start without one
// rasterises; a damaged, cut or stale file (other fonts, another version) is ignored and made
// again; a folder that cannot be written only costs the time. Skips where the fonts are not installed.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>

#include "platform/backend/sdl/FontAtlas.h"
#include "platform/storage/TempFolder.h"

namespace fs {
namespace {

constexpr size_t kGlyphBytes = 28;  // a glyph's entry in the file: four 16-bit corners, five floats

// The glyph quads of a text with both faces, sizes and a wrap: what the layout tables decide.
std::vector<GlyphQuad> Sample(const FontAtlas& atlas) {
  std::vector<TextRun> runs(2);
  runs[0].text = "Imperial Road \xc3\xa9t\xc3\xa9 ";
  runs[1].text = "JUMP 123";
  runs[1].bold = true;
  runs[1].size = 30.f;
  std::vector<GlyphQuad> out;
  atlas.Layout(runs, 20.f, TextAlignment::MiddleCenter, Rect{0, 0, 150, 80}, Color::White(), out);
  return out;
}

void ExpectSame(const FontAtlas& a, const FontAtlas& b) {
  ASSERT_EQ(a.width(), b.width());
  ASSERT_EQ(a.height(), b.height());
  EXPECT_TRUE(a.pixels() == b.pixels());
  std::vector<GlyphQuad> qa = Sample(a), qb = Sample(b);
  ASSERT_EQ(qa.size(), qb.size());
  ASSERT_FALSE(qa.empty());
  for (size_t i = 0; i < qa.size(); ++i) {
    EXPECT_EQ(qa[i].min, qb[i].min);
    EXPECT_EQ(qa[i].max, qb[i].max);
    EXPECT_EQ(qa[i].uvMin, qb[i].uvMin);
    EXPECT_EQ(qa[i].uvMax, qb[i].uvMax);
  }
  EXPECT_EQ(a.MeasureWidth("Five Seals", 24.f, true), b.MeasureWidth("Five Seals", 24.f, true));
}

class FontAtlasCache : public ::testing::Test {
 protected:
  void SetUp() override {
    if (FontAtlas::FindFontFolder().empty()) GTEST_SKIP() << "the DejaVu fonts are not installed here";
    std::string error;
    ASSERT_TRUE(_reference.Load(error)) << error;
    EXPECT_FALSE(_reference.fromCache());
  }
  std::string CacheFile() const { return _folder / FontAtlas::kCacheFile; }

  FontAtlas _reference;  // rasterised without a cache
  test::TempFolder _folder;
};

TEST_F(FontAtlasCache, ALaterStartReadsTheAtlasTheFirstMade) {
  FontAtlas first, second;
  std::string error;
  ASSERT_TRUE(first.Load(error, _folder.path())) << error;
  EXPECT_FALSE(first.fromCache());
  ASSERT_TRUE(std::filesystem::exists(CacheFile()));
  EXPECT_FALSE(std::filesystem::exists(CacheFile() + ".tmp"));
  ASSERT_TRUE(second.Load(error, _folder.path())) << error;
  EXPECT_TRUE(second.fromCache());
  ExpectSame(_reference, first);
  ExpectSame(_reference, second);
}

TEST_F(FontAtlasCache, ADamagedOrStaleFileIsMadeAgain) {
  std::string error;
  {
    FontAtlas maker;
    ASSERT_TRUE(maker.Load(error, _folder.path())) << error;
  }
  const std::string good = test::ReadBytes(CacheFile());
  ASSERT_GT(good.size(), 1024u * 1024u);
  size_t keyEnd = good.find("DejaVuSans-Bold.ttf");
  ASSERT_NE(keyEnd, std::string::npos);
  keyEnd = good.find('\n', keyEnd) + 1;
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string wrongTag = good, otherVersion = good, staleKey = good, glyphOutside = good, nanMetric = good;
  wrongTag[0] = 'X';
  otherVersion[8] ^= 0x40;
  staleKey[keyEnd - 3] = staleKey[keyEnd - 3] == '1' ? '2' : '1';  // the bold face's time of change
  // The first glyph's x1 (its table follows the key) far outside the atlas.
  glyphOutside[keyEnd + 4] = char(0xff);
  glyphOutside[keyEnd + 5] = char(0x7f);
  // The regular face's ascent (after its glyph table) as not-a-number.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::memcpy(&nanMetric[keyEnd + 224 * kGlyphBytes], &nan, sizeof nan);
  const Case cases[] = {
      {"empty", ""},
      {"cut in the key", good.substr(0, 40)},
      {"cut in the pixels", good.substr(0, good.size() - 100)},
      {"longer than it should be", good + "extra"},
      {"another kind of file", wrongTag},
      {"another version", otherVersion},
      {"made from other fonts", staleKey},
      {"a glyph outside the atlas", glyphOutside},
      {"a metric that is not a number", nanMetric},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::WriteBytes(CacheFile(), c.bytes);
    FontAtlas atlas;
    ASSERT_TRUE(atlas.Load(error, _folder.path())) << error;
    EXPECT_FALSE(atlas.fromCache());
    ExpectSame(_reference, atlas);
    EXPECT_EQ(test::ReadBytes(CacheFile()), good) << "made again";
  }
}

TEST_F(FontAtlasCache, AFolderThatCannotBeWrittenOnlyCostsTheTime) {
  std::string error;
  FontAtlas atlas;
  ASSERT_TRUE(atlas.Load(error, _folder / "missing/deeper")) << error;
  EXPECT_FALSE(atlas.fromCache());
  ExpectSame(_reference, atlas);
  EXPECT_FALSE(std::filesystem::exists(_folder / "missing"));
}

}  // namespace
}  // namespace fs
